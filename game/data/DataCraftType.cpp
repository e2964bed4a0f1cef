/*
 * Copies a craft category without its item lists and rebuilds the list of items craftable by hand.
 * The filter reads ItemList, so that must be set first.
 */
#include "game/data/DataCraftType.h"

#include <algorithm>

#include "game/data/GameData.h"

namespace Game::Tidewend {

DataCraftType::DataCraftType(const DataCraftType& rOther)
    : Icon(rOther.Icon), Name(rOther.Name), CraftType(rOther.CraftType) {}

DataCraftType& DataCraftType::operator=(const DataCraftType& rOther) {
    if (this != &rOther) {
        Icon = rOther.Icon;
        Name = rOther.Name;
        CraftType = rOther.CraftType;
        // The old lists belong to the category being overwritten, so they are dropped.
        ItemList.reset();
        FilterdHandCraftItemList.clear();
    }
    return *this;
}

void DataCraftType::RefreshFilterdHandCraftItemList(GameData& rData,
                                                    const std::vector<int32_t>& rUnlockCraftItems) {
    // Cleared before the check, so a category without items ends up empty, not with old entries.
    FilterdHandCraftItemList.clear();
    if (!ItemList)
        return;
    for (DataItem* item : *ItemList) {
        if (!item)
            continue;
        DataItemCraft* craft = rData.GetDataItemCraftFromItemId(item->Id);
        // A building id of 0 or less means the recipe needs no building.
        if (!craft || craft->RequireBuildingItemId > 0)
            continue;
        if (std::find(rUnlockCraftItems.begin(), rUnlockCraftItems.end(), item->Id) !=
            rUnlockCraftItems.end()) {
            FilterdHandCraftItemList.push_back(item);
        }
    }
}

}  // namespace Game::Tidewend
