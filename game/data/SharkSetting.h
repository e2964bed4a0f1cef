#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Game::Tidewend {

// When the shark comes, and which monster row it is.
class SharkSetting {
  public:
    tw::Vector2 AttackBuildingRange;  // seconds: the pause before the next ship attack, in [x, y]
    float AttackPlayerSleepTime = 0.0f;  // seconds the player may swim before the shark comes
    int32_t MonsterId = 0;
};

}  // namespace Game::Tidewend
