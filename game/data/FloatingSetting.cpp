/*
 * Draws a chunk's floating object count and distances uniformly between the configured bounds.
 */
#include "game/data/FloatingSetting.h"

#include "engine/core/Random.h"

namespace Game::Tidewend {

int32_t FloatingSetting::RandomCount() const {
    // Bounds 20 and 40 give 20 to 39.
    return tw::Random::Range(MinCount, MaxCount);
}

float FloatingSetting::RandomDistance() const {
    return tw::Random::Range(MinDistance, MaxDistance);
}

}  // namespace Game::Tidewend
