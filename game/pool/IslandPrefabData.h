#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/IGenerator.h"

namespace Game::Tidewend {

// One weighted kind of island template.
class IslandPrefabData : public Skerrow::IGenerator {
  public:
    int32_t Probability = 0;
    tw::Ref<tw::GameObject> Prefab;

    int GetProbability() const override { return Probability; }
};

}  // namespace Game::Tidewend
