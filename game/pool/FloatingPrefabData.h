#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/IGenerator.h"
#include "game/items/ItemGenerator.h"

namespace Game::Tidewend {

// One weighted kind of floating object: its template and the loot it carries.
class FloatingPrefabData : public Skerrow::IGenerator {
  public:
    int32_t Probability = 0;
    tw::Ref<tw::GameObject> Prefab;
    // A settings asset cannot point at a template object, so it names a code-built one;
    // the template pool resolves the name into Prefab when Prefab is not set.
    std::string PrefabName;
    std::vector<ItemGenerator> GeneratorItems;
    int32_t GeneratorItemMinCount = 0;
    int32_t GeneratorItemMaxCount = 0;

    int GetProbability() const override { return Probability; }
};

}  // namespace Game::Tidewend
