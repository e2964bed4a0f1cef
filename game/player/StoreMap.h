#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Game::Tidewend {

// Saved entries by id: the list is what is written, the lookup is rebuilt from it.
template <class T>
class StoreMap {
  public:
    std::vector<std::shared_ptr<T>> StoreData;
    std::unordered_map<int32_t, std::shared_ptr<T>> SearchData;

    StoreMap() = default;
    // A copy counts on its own: it takes copies of the entries, never the entries.
    StoreMap(const StoreMap& rOther) { CopyFrom(rOther); }
    StoreMap& operator=(const StoreMap& rOther) {
        if (this != &rOther)
            CopyFrom(rOther);
        return *this;
    }
    StoreMap(StoreMap&&) noexcept = default;
    StoreMap& operator=(StoreMap&&) noexcept = default;

    // Ignored when an entry of that id is there already.
    void Add(std::shared_ptr<T> rItem) {
        if (!rItem || SearchData.contains(rItem->Id))
            return;
        SearchData.emplace(rItem->Id, rItem);
        StoreData.push_back(std::move(rItem));
    }

    void Remove(const T& rItem) {
        const int32_t id = rItem.Id;
        auto it = std::find_if(StoreData.begin(), StoreData.end(),
                               [id](const std::shared_ptr<T>& e) { return e && e->Id == id; });
        if (it != StoreData.end())
            StoreData.erase(it);
        SearchData.erase(id);
    }

    T* GetFromId(int32_t nId) const {
        auto it = SearchData.find(nId);
        return it != SearchData.end() ? it->second.get() : nullptr;
    }

    // Rebuilds the lookup from the list once the save is applied. A saved list that holds
    // null entries or one id twice was edited by hand: those entries are dropped, so that
    // every count lives in exactly one entry.
    void Initialize() {
        SearchData.clear();
        std::erase_if(StoreData, [this](const std::shared_ptr<T>& e) {
            if (!e) {
                tw::Log::Error("StoreMap: 存档中的空条目已丢弃");
                return true;
            }
            if (!SearchData.emplace(e->Id, e).second) {
                tw::Log::Error(tw::Format("StoreMap: 存档中重复的条目(Id:{0})已丢弃", e->Id));
                return true;
            }
            return false;
        });
    }

  private:
    void CopyFrom(const StoreMap& rOther) {
        StoreData.clear();
        SearchData.clear();
        for (const std::shared_ptr<T>& entry : rOther.StoreData) {
            auto copy = entry ? std::make_shared<T>(*entry) : nullptr;
            if (copy && rOther.SearchData.contains(copy->Id))
                SearchData.emplace(copy->Id, copy);
            StoreData.push_back(std::move(copy));
        }
    }
};

}  // namespace Game::Tidewend
