#pragma once

#include <cstdint>

namespace Game::Tidewend {

// The graphics quality the player chose (or the first start chose for the device).
enum class EQualityType : int32_t {
    Low = 0,
    Medium = 1,
    High = 2,
};

}  // namespace Game::Tidewend
