/*
 * Keeps the entries in a vector, which gives the enumeration order, beside a hash map from each
 * key to its position there. A lookup goes through the map and then indexes the vector, so a
 * change to one must be matched in the other.
 */
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tw {

// A map that enumerates its entries in insertion order (removal keeps the order of the
// rest). Keys need std::hash.
template <class K, class V>
class Dictionary {
  public:
    using key_type = K;
    using mapped_type = V;
    using Entry = std::pair<K, V>;

    size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    bool ContainsKey(const K& k) const { return mIndex.count(k) != 0; }
    // False, changing nothing, when the key is there already.
    bool Add(K k, V v) {
        if (mIndex.count(k))
            return false;
        // The size before the push is the position the new entry will take. The index copies k
        // here, so k may be moved from only afterwards.
        mIndex.emplace(k, mEntries.size());
        mEntries.emplace_back(std::move(k), std::move(v));
        return true;
    }
    // The pointer aims into the vector: a later Add may reallocate it away, and a Remove may shift
    // another entry under it.
    V* Find(const K& k) {
        auto it = mIndex.find(k);
        return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
    }
    const V* Find(const K& k) const {
        auto it = mIndex.find(k);
        return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
    }
    V& operator[](const K& k) {
        if (V* v = Find(k))
            return *v;
        Add(k, V{});
        return mEntries.back().second;
    }
    bool Remove(const K& k) {
        auto it = mIndex.find(k);
        if (it == mIndex.end())
            return false;
        size_t at = it->second;
        mIndex.erase(it);
        mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(at));
        // Entries behind the gap moved down by one: removing position 1 of 4 puts the old 2 and 3
        // at 1 and 2. Their index must follow, which makes removal linear.
        for (size_t i = at; i < mEntries.size(); ++i)
            mIndex[mEntries[i].first] = i;
        return true;
    }
    void Clear() {
        mEntries.clear();
        mIndex.clear();
    }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }
    // Order counts: the same pairs added in another order compare unequal.
    friend bool operator==(const Dictionary& a, const Dictionary& b) {
        return a.mEntries == b.mEntries;
    }

  private:
    std::vector<Entry> mEntries;
    std::unordered_map<K, size_t> mIndex;
};

}  // namespace tw
