#pragma once

#include <cstdint>

#include "framework/core/IGenerator.h"

namespace Game::Tidewend {

// One weighted monster row of a spawner with a chosen monster list.
class MonsterSpawnData : public Skerrow::IGenerator {
  public:
    int32_t Probability = 0;
    int32_t MonsterId = 0;

    int GetProbability() const override { return Probability; }
};

}  // namespace Game::Tidewend
