#pragma once

#include <cstdint>

namespace Game::Tidewend {

// Whether an equipment row's values are fixed or scaled by the item's level.
enum class EPropType : int32_t {
    Fixed = 0,
    Dynamic = 1,
};

}  // namespace Game::Tidewend
