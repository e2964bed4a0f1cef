#pragma once

#include <cstdint>
#include <string>

#include "game/data/DataItem.h"
#include "game/data/EEquipPair.h"
#include "game/data/EPropType.h"
#include "game/data/RowLink.h"

namespace Game::Tidewend {

// A row of the equipment table.
class DataItemEquip {
  public:
    int32_t Id = 0;
    std::string Name;
    int32_t Lv = 0;
    int32_t PackSize = 0;
    int32_t HP = 0;
    int32_t Def = 0;
    int32_t Atk = 0;
    EEquipPair Pair = EEquipPair::None;
    EPropType PropType = EPropType::Fixed;
    int32_t FixedFX = 0;  // an affix every generated copy carries; 0 or less for none

    // Set at initialisation: the item row of the same id, or null.
    RowLink<DataItem> Item;
};

}  // namespace Game::Tidewend
