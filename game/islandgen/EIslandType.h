/*
 * Gives five kinds of island fixed 32-bit values, 0 to 4.
 */
#pragma once

#include <cstdint>

namespace Game::Tidewend {

enum class EIslandType : int32_t {
    Grassland = 0,
    DarkForest = 1,
    Swamp = 2,
    SnowMountain = 3,
    Desert = 4,
};

}  // namespace Game::Tidewend
