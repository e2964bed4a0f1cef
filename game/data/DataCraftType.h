#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DataItem.h"

namespace Game::Tidewend {

class GameData;

// A craft category and, at run time, its items.
class DataCraftType {
  public:
    std::string Icon;
    std::string Name;
    int32_t CraftType = 0;

    // The items of this category, set at initialisation.
    std::optional<std::vector<DataItem*>> ItemList;
    // The items of ItemList that can be crafted by hand and are unlocked; refreshed on
    // demand.
    std::vector<DataItem*> FilterdHandCraftItemList;

    DataCraftType() = default;
    // A copy takes the authored fields only: the item lists point into the original's
    // tables.
    DataCraftType(const DataCraftType& rOther);
    DataCraftType& operator=(const DataCraftType& rOther);
    DataCraftType(DataCraftType&&) noexcept = default;
    DataCraftType& operator=(DataCraftType&&) noexcept = default;

    // Keeps, in ItemList order, the items with a hand recipe in rData (no building
    // required) whose id is among rUnlockCraftItems.
    void RefreshFilterdHandCraftItemList(GameData& rData,
                                         const std::vector<int32_t>& rUnlockCraftItems);
};

}  // namespace Game::Tidewend
