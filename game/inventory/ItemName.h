#pragma once

#include <cstdint>
#include <string>

#include "game/stats/FXBehavior.h"

namespace Game::Tidewend {

class Item;
class ItemDynamicData;
class ItemSlot;

// Display names of items: generated equipment carries its affix names in front.
class ItemName {
  public:
    // The row's name, with the affixes of rDyData in front when it is given; "道具{0}"
    // for an id without a row.
    static std::string GetName(int32_t nItemId, const ItemDynamicData* rDyData);
    static std::string GetName(const ItemSlot& rSlot);
    static std::string GetName(const Item& rItem);
    static std::string GenName(const std::string& rName, const FXBehaviorList* rFXList);
};

}  // namespace Game::Tidewend
