#pragma once

#include <cstdint>

namespace Game::Tidewend {

// Whether a grid cell is taken.
enum class EGridState : int32_t {
    None = 0,
    Building = 1,
};

}  // namespace Game::Tidewend
