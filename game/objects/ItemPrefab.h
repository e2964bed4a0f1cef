#pragma once

#include "engine/core/Math.h"
#include "game/objects/PickablePrefab.h"

namespace Game::Tidewend {

// An item dropped by the player or spilled as loot; it lives a limited time near the
// player and floats on the water.
class ItemPrefab : public PickablePrefab {
  public:
    bool ApplyRipple = false;
    float Gravity = 8.0f;
    float WaterForce = 0.5f;
    float WaterForceDistance = 1.0f;
    float WaterDamping = 0.05f;
    float WaterBalanceForceFraction = 0.02f;
    float WaterLevelOffset = 0.4f;

    void OnSpawn() override;
    void OnDied() override;

    bool IsLife() const { return mIsLife; }
    float SpawnTime() const { return mSpawnTime; }
    // Down x Gravity x the frame time.
    tw::Vector3 Movment() const;

  protected:
    float mSpawnTime = 0.0f;
    bool mIsLife = false;
};

}  // namespace Game::Tidewend
