#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/items/Item.h"

namespace Game::Tidewend {

// A row of the recipe table: up to four ingredients and the crafting building needed.
class DataItemCraft {
  public:
    int32_t Id = 0;  // the crafted item's id
    std::string Name;
    int32_t Compose0ItemId = 0;
    int32_t Compose0ItemNum = 0;
    int32_t Compose1ItemId = 0;
    int32_t Compose1ItemNum = 0;
    int32_t Compose2ItemId = 0;
    int32_t Compose2ItemNum = 0;
    int32_t Compose3ItemId = 0;
    int32_t Compose3ItemNum = 0;
    int32_t RequireBuildingItemId = 0;  // 0 or less: crafted by hand

    // The ingredients whose id and count are both above 0, built once. The items belong
    // to the row: copy one before handing it to anything that changes counts.
    const std::vector<Item>& Items();
    const std::vector<Item>& GetItems() { return Items(); }

  private:
    std::optional<std::vector<Item>> mItems;
};

}  // namespace Game::Tidewend
