#pragma once

#include <cstdint>

namespace Game::Tidewend {

// A piece's turn on the grid, in steps of 90 degrees.
enum class EBuildingRotation : int32_t {
    None = 0,
    Forward = 1,
    Right = 2,
    Back = 3,
    Left = 4,
};

}  // namespace Game::Tidewend
