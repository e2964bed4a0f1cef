#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "framework/core/IGenerator.h"
#include "game/islandgen/IslandGeneratorSetting.h"

namespace Game::Tidewend {

// One island type of the world controller's list: its weight and its settings, whose
// asset name counts the consecutive choices.
class IslandType : public Skerrow::IGenerator {
  public:
    int32_t Probability = 100;
    tw::Ref<IslandGeneratorSetting> Setting;

    int GetProbability() const override { return Probability; }
};

}  // namespace Game::Tidewend
