#pragma once

#include <cstdint>
#include <vector>

#include "game/items/Item.h"

namespace Game::Tidewend {

// Operations on item lists (loot, rewards, recipes, pick-ups).
class ItemExtension {
  public:
    // Adds to the first entry of the id, or appends a new item; the list never holds the
    // passed item, and dynamic data is not carried.
    static void AddItem(std::vector<Item>& rList, int32_t nItemId, int32_t nCount);
    static void AddItem(std::vector<Item>& rList, const Item& rItem);
    // Entries of equal id merge into the first of them; first occurrences keep their order.
    static void Shrink(std::vector<Item>& rList);
    // The first entry of the id, or -1.
    static int32_t GetItemIndex(const std::vector<Item>& rList, int32_t nItemId);
    // Clone of every entry.
    static std::vector<Item> Clone(const std::vector<Item>& rList);
};

}  // namespace Game::Tidewend
