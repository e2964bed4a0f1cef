#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/GameObjectPrefab.h"
#include "framework/core/MulticastDelegate.h"

namespace tw {
class Animator;
class CharacterController;
class WaterSurface;
}  // namespace tw

namespace Game::Tidewend {

class DestructibleCharacterComponent;
class IAudio;
class PropertiesCharacter;

// The base of every moving creature. Each frame it moves its character controller by a
// constant sinking speed, the walking movement, an optional extra movement and, on water,
// a drift that keeps it on the waves; it sets the walking animation and plays foot-step or
// swim sounds. Its start, frame and destruction steps are the component's Start, Update
// and OnDestroy; subclasses call them first.
class Character : public Skerrow::GameObjectPrefab {
  public:
    using AnimEventHandler = Skerrow::MulticastDelegate<const std::string&>::Handler;

    float MoveSpeed = 1.0f;
    // Units per second, not an acceleration.
    float Gravity = 2.0f;
    // When set, the character drifts with its waves.
    tw::Ref<tw::WaterSurface> Water;
    float WaterAlgenSpeed = 1.0f;
    float WaterAlgenHightOffset = 0.5f;
    std::shared_ptr<IAudio> FootSfx;
    float FootSfxIntervalMin = 0.4f;
    float FootSfxIntervalMax = 0.5f;
    std::shared_ptr<IAudio> SwimSfx;
    float SwimSfxIntervalMin = 0.4f;
    float SwimSfxIntervalMax = 0.5f;

    Character();
    ~Character() override;

    // The ground under a point: a ray of CharacterSpawnHightAlignDistance straight down from
    // a third of that length above it, against the named layers; the hit point plus
    // rHitOffset, or the point itself when nothing is hit.
    static tw::Vector3 HighAlignScene(const tw::Vector3& rPosition, const tw::Vector3& rHitOffset,
                                      const std::vector<std::string>& rLayers);
    // With the global settings' offset and layers.
    static tw::Vector3 HighAlignScene(const tw::Vector3& rPosition);

    // Caches the animator among the children, the controller and the destructible.
    void OnSpawn() override;

    virtual bool InWater() const { return false; }
    // MoveSpeed x the finished move-speed rate (MoveSpeed without a destructible).
    virtual float FinishMoveSpeed() const;

    // The record of the cached destructible, or null.
    PropertiesCharacter* FinishCharProperties() const;
    tw::CharacterController* Controller() const;
    tw::Animator* GetAnimator() const;
    DestructibleCharacterComponent* DestructibleChar() const;

    // The walking step of this frame: zero while the move direction is zero.
    tw::Vector3 PlaneMovement() const;
    tw::Vector3 MoveDirection() const { return mMoveDirection; }
    void ResetMoveDirection() { mMoveDirection = tw::Vector3::Zero(); }

    // From the model's relay: this character's own handling first, then every listener.
    void BroadcastAnimEvent(const std::string& rParam);
    void SubscribeAnimEvent(AnimEventHandler rHandler);
    void UnsubscribeAnimEvent(const AnimEventHandler& rHandler);

    // Each does nothing without an animator.
    void SetAnimatorParam(const std::string& rName, float fValue);
    void SetAnimatorParam(const std::string& rName, bool bValue);
    void SetAnimatorParam(const std::string& rName, int nValue);
    void PlayAnimator(const std::string& rAnimName);

  protected:
    // The start and destruction steps of the base do nothing.
    void Start() override {}
    // Sinking, extra movement, walking and wave drift in one move; then the walking
    // animation and the move sound.
    void Update() override;
    void OnDestroy() override {}

    // The character's rotation applied to the move direction (input relative to its yaw).
    virtual tw::Vector3 WorldMoveDirection() const;
    // "MoveSpeed" 1 while walking, else 0.
    virtual void UpdateAnimationState();
    // Moves the controller.
    virtual void DoMove(tw::Vector3 rMovment);
    virtual tw::Vector3 GetAdditionMovment() { return tw::Vector3::Zero(); }
    virtual void OnSelfAnimEvent(const std::string& rAnimEvent);

    float mMoveSfxLastTime = 0.0f;
    // Its frame depends on WorldMoveDirection.
    tw::Vector3 mMoveDirection;
    tw::Ref<tw::Animator> mAnimator;
    tw::Ref<tw::CharacterController> mController;
    tw::Ref<DestructibleCharacterComponent> mDestructibleChar;

  private:
    // For held tools.
    Skerrow::MulticastDelegate<const std::string&> OnAnimEvent{"Character.OnAnimEvent"};
};

}  // namespace Game::Tidewend
