/*
 * Turns a wave or fog band into one concrete value, drawn anew between its bounds on each call.
 */
#include "game/data/WeatherSettingV1.h"

#include "engine/core/Random.h"

namespace Game::Tidewend {

float WeatherSettingV1::SeaWave::HightRandom() const {
    return tw::Random::Range(HightMin, HightMax);
}

float WeatherSettingV1::Fog::DensityRandom() const {
    return tw::Random::Range(DensityMin, DensityMax);
}

}  // namespace Game::Tidewend
