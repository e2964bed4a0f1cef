#pragma once

#include <cstdint>

namespace Game::Tidewend {

// A creature's walking state.
enum class EMonsterAIState : int32_t {
    Stand = 0,
    MoveToPosition = 1,
};

}  // namespace Game::Tidewend
