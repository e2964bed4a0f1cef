/*
 * Merges, searches and copies item lists keyed by item id. Adding and shrinking both rest on the
 * same linear first-match search, so in a list with duplicate ids an added count goes to the first
 * match.
 */
#include "game/items/ItemExtension.h"

#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void ItemExtension::AddItem(std::vector<Item>& rList, int32_t nItemId, int32_t nCount) {
    const int32_t index = GetItemIndex(rList, nItemId);
    if (index >= 0) {
        Item& entry = rList[static_cast<size_t>(index)];
        entry.Count = StatMath::Add(entry.Count, nCount);
        return;
    }
    rList.emplace_back(nItemId, nCount);
}

void ItemExtension::AddItem(std::vector<Item>& rList, const Item& rItem) {
    AddItem(rList, rItem.Id, rItem.Count);
}

// Counts (id 1, 2), (id 2, 1), (id 1, 3) become (id 1, 5), (id 2, 1).
void ItemExtension::Shrink(std::vector<Item>& rList) {
    std::vector<Item> merged;
    merged.reserve(rList.size());
    for (Item& item : rList) {
        const int32_t index = GetItemIndex(merged, item.Id);
        if (index >= 0) {
            Item& entry = merged[static_cast<size_t>(index)];
            // Only the count is folded in; the dynamic data of a later duplicate is not carried
            // over.
            entry.Count = StatMath::Add(entry.Count, item.Count);
        } else {
            // Moving out of rList is fine here because the whole list is replaced at the end.
            merged.push_back(std::move(item));
        }
    }
    rList = std::move(merged);
}

int32_t ItemExtension::GetItemIndex(const std::vector<Item>& rList, int32_t nItemId) {
    for (size_t i = 0; i < rList.size(); ++i) {
        if (rList[i].Id == nItemId)
            return static_cast<int32_t>(i);
    }
    return -1;
}

std::vector<Item> ItemExtension::Clone(const std::vector<Item>& rList) {
    std::vector<Item> copy;
    copy.reserve(rList.size());
    for (const Item& item : rList)
        copy.push_back(item.Clone());
    return copy;
}

}  // namespace Game::Tidewend
