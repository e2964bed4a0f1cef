/*
 * Numbers the kinds of item, from raw material to equipment.
 */
#pragma once

#include <cstdint>

namespace Game::Tidewend {

enum class EItemType : int32_t {
    Material = 0,
    Item = 1,
    Food = 2,
    Tool = 3,
    Building = 4,
    Equip = 5,
};

}  // namespace Game::Tidewend
