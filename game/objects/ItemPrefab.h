#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/objects/PickablePrefab.h"

namespace tw {
class Rigidbody;
class Transform;
class WaterSurface;
}  // namespace tw

namespace Game::Tidewend {

// An item dropped by the player or spilled as loot; it lives a limited time near the
// player, floats on the water and rides whatever it comes to rest on.
class ItemPrefab : public PickablePrefab {
  public:
    tw::Ref<tw::WaterSurface> Water;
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
    // Re-parents when the parent differs, keeping the world pose; a new parent puts the
    // body to sleep, so that the item rides it.
    void SetParent(tw::Transform* rNewParent);
    tw::Rigidbody* Body() const { return mRigidbody.Get(); }

  protected:
    void Start() override;
    // Life, buoyancy, then the resting place.
    void Update() override;

    float mSpawnTime = 0.0f;
    bool mIsLife = false;
    tw::Ref<tw::Rigidbody> mRigidbody;

  private:
    // Back to the pool when too old or too far; true when it went.
    bool CheckLife();
    // The island or ship under the item, or none.
    tw::Transform* RestingParent() const;
};

}  // namespace Game::Tidewend
