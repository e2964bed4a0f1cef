#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/IGenerator.h"
#include "game/items/ItemGenerator.h"

namespace Game::Tidewend {

// One weighted resource object of a resource spawner: its pool name, its items and its
// health. Both counts are drawn with the maximum excluded.
class ObjectGeneratorSetting : public Skerrow::IGenerator {
  public:
    int32_t Probability = 0;
    std::string PrefabName;
    std::vector<ItemGenerator> GeneratorItems;
    int32_t GeneratorItemMinCount = 0;
    int32_t GeneratorItemMaxCount = 0;
    int32_t HealthMin = 3;
    int32_t HealthMax = 3;

    int GetProbability() const override { return Probability; }
};

}  // namespace Game::Tidewend
