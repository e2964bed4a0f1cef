#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/characters/IMonsterGenerator.h"

namespace Game::Tidewend {

// The base of the monster spawners: its monsters stand and wander within Radius of its
// position.
class MonsterGeneratorBase : public Skerrow::GameObjectPrefab, public IMonsterGenerator {
  public:
    // The monster count is drawn in [TotalMin, TotalMax).
    int32_t TotalMin = 3;
    int32_t TotalMax = 6;
    float Radius = 3.0f;
    // Waits for the player instead of spawning at once.
    bool IsTrigger = false;

    tw::Vector3 GeneratorPosition() const override;
    float GeneratorRadius() const override { return Radius; }
};

}  // namespace Game::Tidewend
