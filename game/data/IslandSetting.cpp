/*
 * Makes a fresh random draw inside a tuned range on each call, so callers keep a value they need
 * twice; a maximum of 12 gives angles from -12 to 12.
 */
#include "game/data/IslandSetting.h"

#include "engine/core/Random.h"

namespace Game::Tidewend {

float IslandSetting::RandomOffsetAngle() const {
    return tw::Random::Range(-OffsetAngleMax, OffsetAngleMax);
}

float IslandSetting::RandomDistance() const {
    return tw::Random::Range(OffsetDistanceMin, OffsetDistanceMax);
}

float IslandSetting::RandomNextSpawnTime() const {
    return tw::Random::Range(NextSpawnTimeMin, NextSpawnTimeMax);
}

float IslandSetting::RandomForwardChunkNum() const {
    return tw::Random::Range(ForwardChunkNumMin, ForwardChunkNumMax);
}

}  // namespace Game::Tidewend
