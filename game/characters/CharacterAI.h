#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshPath.h"
#include "game/characters/Character.h"
#include "game/characters/EMonsterAIState.h"

namespace Game::Tidewend {

class DestructibleComponent;
struct Hurt;

// A creature that sleeps or wakes, walks to a point along a navigation path (or straight),
// and strikes its target when its attack animation reaches "HitTarget". Directions are in
// the world frame.
class CharacterAI : public Character {
  public:
    // Effect template spawned where the creature dies; none when empty.
    std::string DestructionEffectPrefab;
    // Seconds between waking up and walking.
    float WakeUpTime = 1.0f;
    float AttackDistance = 0.8f;
    bool AllowNavMesh = true;
    // A sleeping creature does nothing at all.
    bool IsSleep = false;
    tw::Vector3 SpawnPosition;

    // The character spawn, then: spawn position, an empty path, alive, no target, standing.
    void OnSpawn() override;
    // The death effect through the world module, the base, then the death sound.
    void OnDied() override;

    void DoWakeUp();
    void DoSleep();
    void DoStand();
    // To the ground under rTargetPosition, along a new path when AllowNavMesh.
    void DoMoveToPosition(const tw::Vector3& rTargetPosition);
    // Faces rDirection in the horizontal plane (a direction without a horizontal part keeps
    // the facing) and walks along it, vertical part included.
    void MoveToDirection(const tw::Vector3& rDirection);
    void UpdateSetTarget(DestructibleComponent* rTarget);

    // One frame's walk along path corners. Arrival: the path is invalid, has no corners, or
    // its last corner is within fMinDistance (planar). Else rIndex moves on from a reached
    // corner (rWalkTo stays unset: the old direction holds this frame) or rWalkTo is the
    // corner to walk to.
    static bool StepAlongPath(tw::NavMeshPathStatus eStatus,
                              const std::vector<tw::Vector3>& rCorners, int32_t& rIndex,
                              const tw::Vector3& rPosition, float fMinDistance,
                              std::optional<tw::Vector3>& rWalkTo);

    EMonsterAIState AIState() const { return mAIState; }
    bool AIStateEnd() const { return mAIStateEnd; }
    float AIStateEndTime() const { return mAIStateEndTime; }
    DestructibleComponent* Target() const { return mTarget.Get(); }
    const tw::Vector3& TargetPosition() const { return mTargetPosition; }
    const tw::Vector3& AttackedSelfPosition() const { return mAttackedSelfPosition; }
    float AttackedTime() const { return mAttackedTime; }
    float LastAttackTime() const { return mLastAttackTime; }
    const tw::NavMeshPath& NavPath() const { return mNavPath; }
    int32_t NavPathIndex() const { return mNavPathIndex; }
    float WakeUpStartTime() const { return mWakeUpStartTime; }

  protected:
    // Takes its own destructible and listens to its hits, once per component life.
    void Start() override;
    // Asleep: nothing. Dead: halts. Waking: waits. Else walks, then the character step.
    void Update() override;
    tw::Vector3 WorldMoveDirection() const override { return mMoveDirection; }
    // "HitTarget" strikes the target when it is still within reach.
    void OnSelfAnimEvent(const std::string& rAnimEvent) override;

    // Listener of its own destructible's hits: the first attacker becomes the target.
    virtual void OnSelfHit(DestructibleComponent* rAttacked, DestructibleComponent* rSelf,
                           const Hurt& rHurt);
    // Plays "Attack" and faces rTarget.
    virtual void DoAttackTarget(DestructibleComponent* rTarget);

    // Whether this frame's walk along the path has arrived.
    bool MoveAlongPath();
    bool MoveStraight();
    // Faces rDirection flattened; a direction with no horizontal part keeps the facing.
    void FaceDirection(const tw::Vector3& rDirection);
    bool IsSelfDied() const;

    EMonsterAIState mAIState = EMonsterAIState::Stand;
    tw::Ref<DestructibleComponent> mTarget;
    bool mAIStateEnd = false;
    float mAIStateEndTime = 0.0f;
    float mLastAttackTime = 0.0f;
    tw::Vector3 mTargetPosition;
    float mAttackedTime = 0.0f;
    // Where the fight began.
    tw::Vector3 mAttackedSelfPosition;
    tw::Ref<DestructibleComponent> mSelf;
    tw::NavMeshPath mNavPath;
    int32_t mNavPathIndex = 0;
    // -1 while not waiting.
    float mWakeUpStartTime = -1.0f;
};

}  // namespace Game::Tidewend
