#pragma once

#include <cstdint>
#include <vector>

namespace Game::Tidewend {

// An id map over the rows of one table, built by the first lookup that needs it. Open
// addressing with a power-of-two slot count keeps a lookup to a multiply, a shift and
// (almost always) one probe. The first row of a repeated key wins.
//
// A copy starts unbuilt (its pointers would lead into the other table); a move keeps it.
template <class Row>
class LazyIdMap {
  public:
    LazyIdMap() = default;
    LazyIdMap(const LazyIdMap&) {}
    LazyIdMap& operator=(const LazyIdMap&) {
        Clear();
        return *this;
    }
    LazyIdMap(LazyIdMap&&) noexcept = default;
    LazyIdMap& operator=(LazyIdMap&&) noexcept = default;

    bool IsBuilt() const { return mBuilt; }

    void Clear() {
        mSlots.clear();
        mShift = 0;
        mBuilt = false;
    }

    // The row of key, building the map from rTable on first use; null for an empty table
    // (which never builds a map) or a missing key.
    template <class KeyOf>
    Row* Find(std::vector<Row>& rTable, int32_t nKey, KeyOf keyOf) {
        if (!mBuilt) {
            if (rTable.empty())
                return nullptr;
            Build(rTable, keyOf);
        }
        const uint32_t mask = static_cast<uint32_t>(mSlots.size() - 1);
        for (uint32_t i = Hash(nKey);; i = (i + 1) & mask) {
            const Slot& slot = mSlots[i];
            if (slot.row == nullptr)
                return nullptr;
            if (slot.key == nKey)
                return slot.row;
        }
    }

  private:
    struct Slot {
        int32_t key = 0;
        Row* row = nullptr;
    };

    uint32_t Hash(int32_t nKey) const {
        return (static_cast<uint32_t>(nKey) * 0x9E3779B1u) >> mShift;
    }

    template <class KeyOf>
    void Build(std::vector<Row>& rTable, KeyOf keyOf) {
        // At most half full, so every probe sequence meets an empty slot.
        uint32_t bits = 1;
        while ((size_t{1} << bits) < rTable.size() * 2)
            ++bits;
        mSlots.assign(size_t{1} << bits, Slot{});
        mShift = 32 - bits;
        const uint32_t mask = static_cast<uint32_t>(mSlots.size() - 1);
        for (Row& row : rTable) {
            const int32_t key = keyOf(row);
            for (uint32_t i = Hash(key);; i = (i + 1) & mask) {
                Slot& slot = mSlots[i];
                if (slot.row == nullptr) {
                    slot = Slot{key, &row};
                    break;
                }
                if (slot.key == key)
                    break;
            }
        }
        mBuilt = true;
    }

    std::vector<Slot> mSlots;
    uint32_t mShift = 0;
    bool mBuilt = false;
};

}  // namespace Game::Tidewend
