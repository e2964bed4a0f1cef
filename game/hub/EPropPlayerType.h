#pragma once

#include <cstdint>

namespace Game::Tidewend {

// A dynamic property of the player that changes on its own (health regeneration).
enum class EPropPlayerType : int32_t {
    Health = 0,
};

}  // namespace Game::Tidewend
