#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/IContactReceiver.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/data/SpawnAttackShape.h"

namespace Game::Tidewend {

class DestructibleComponent;

// A short-lived trigger volume of a swing, taken from the pool. For its life every
// destructible whose collider enters it, on the allowed layers and within 100 degrees of
// the attacker's facing at the swing, is hit once: monsters at a rate, trees and rocks by
// fixed damage.
class DestructibleAttackShapeComponent : public Skerrow::GameObjectPrefab,
                                         public tw::IContactReceiver {
  public:
    // Farther from the facing at the swing than this, a target is not hit.
    static constexpr float kMaxHitAngle = 100.0f;

    // Who swings; never hit by its own volume. Once it is gone the volume hits nothing.
    tw::Ref<DestructibleComponent> Attacker;
    // Seconds the volume lives after it spawns.
    float Life = 0.0f;
    // Colliders on other layers are ignored.
    int32_t HitLayersMask = 0;
    // The request it was set up from.
    SpawnAttackShape AttackShape;
    // The attacker's forward direction at set-up.
    tw::Vector3 SpawnAttackerForward;
    float MstHurtRate = 0.0f;
    int32_t LoggingHurt = 0;
    int32_t MiningHurt = 0;

    // Binds the volume to rOwner: at its position, scaled uniformly by the request's
    // Distance x GameSetting.AttackShapeScale (its Scale is not used), facing captured now.
    void Setup(DestructibleComponent* rOwner, const SpawnAttackShape& rSpawnAttackShape);

    void OnAlloc() override;
    void OnSpawn() override;
    void OnDied() override;

    void OnTriggerEnter(tw::Collider* rOther) override;
    // Whether the volume may hurt the target; a refused target is still hit, with 0.
    virtual bool CanHurt(DestructibleComponent* rDestructible);
    // By the target's tag: "Monster" at MstHurtRate, "Tree" by LoggingHurt, "Mine" by
    // MiningHurt, each with the tag's sound; any other tag is not hit.
    virtual void OnHit(DestructibleComponent* rDestructible);

    // Game time of spawning; -1 while not live.
    float SpawnTime() const { return mSpawnTime; }
    bool HasHandled(const DestructibleComponent* rDestructible) const;

  protected:
    // Ends the life: OnDied, then back to the pool.
    void Update() override;

  private:
    float mSpawnTime = -1.0f;
    // Destructibles already handled in this life, hit or not.
    std::vector<tw::Ref<DestructibleComponent>> mHitList;
};

}  // namespace Game::Tidewend
