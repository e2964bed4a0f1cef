#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/IGenerator.h"

namespace Game::Tidewend {

// Rain, fog and waves: what the weather chooses from and how long a choice holds.
class WeatherSettingV1 {
  public:
    // A wave height band, chosen by weight.
    class SeaWave : public Skerrow::IGenerator {
      public:
        int32_t Probability = 100;
        float HightMin = 0.0f;
        float HightMax = 0.1f;

        int GetProbability() const override { return Probability; }
        // In [HightMin, HightMax].
        float HightRandom() const;
    };

    // A fog density band, chosen by weight.
    class Fog : public Skerrow::IGenerator {
      public:
        int32_t Probability = 100;
        float DensityMin = 0.0f;
        float DensityMax = 1.0f;

        int GetProbability() const override { return Probability; }
        // In [DensityMin, DensityMax].
        float DensityRandom() const;
    };

    tw::Ref<tw::GameObject> RainPrefab;
    float RainSpaceTime = 0.0f;  // dry seconds between two rain decisions
    float RainKeepTime = 0.0f;
    std::vector<SeaWave> SeaWaveHightArray;
    float SeaWaveKeepTime = 0.0f;
    float SeaWaveSafeEdge = 5.0f;  // margin around an island inside which the sea is calm
    float SeaWaveLerpSpeed = 1.0f;
    std::vector<Fog> InIslandFogArray;
    std::vector<Fog> InSeaFogArray;
    float FogKeepTime = 0.0f;
    float FogLerpSpeed = 1.0f;
    float FogNormalDensity = 0.01f;  // kept with the record; the weather does not read it
};

}  // namespace Game::Tidewend
