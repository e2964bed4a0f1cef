#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/Character.h"

namespace Game::Tidewend {

class DestructibleComponent;

// The one shark of the sea. In player mode it hunts the swimming player, charging at double
// speed within PunchDistance; in building mode it swims beside a ship piece, holds the ship
// and bites the piece. At 75 % health or with nothing to do it swims home (60 m downwind of
// the ship, 2 m lower) and falls asleep there; a dead shark sinks to y = -10. Directions
// are in the world frame.
class CharacterShark : public Character {
  public:
    // Planar.
    float MinDistance = 2.0f;
    // A sleeping shark does nothing.
    bool IsSleep = false;
    float AttackSpaceTime = 3.0f;
    float PunchDistance = 8.0f;
    // Of the player's own maximum health.
    float AtkPlayerHealthRate = 0.2f;
    // Home's distance from the ship, and the manager's spawn distance.
    static constexpr float kSpawnDistance = 60.0f;

    CharacterShark();
    ~CharacterShark() override;

    bool AllowAttackPlayer() const { return mAttackPlayer; }
    // A ship piece is targeted.
    bool IsValidTarget() const;
    bool IsLowLife() const;
    // Also wakes it when the flag is false; leaving player mode resets the speed.
    void SetAllowAttackPlayer(bool bAllowAttackPlayer);
    // rAttackPosition is relative to the ship's position.
    void DoAttack(DestructibleComponent* rDestructible, const tw::Vector3& rAttackPosition);
    // Drops the piece: only the shark's own death listener goes, and the ship sails again.
    void ClearTarget();
    // Heads for rPosition in the horizontal plane, slowed by the height difference.
    void MoveToPosition(const tw::Vector3& rPosition);

    // Every life starts at the base speed.
    void OnSpawn() override;

    DestructibleComponent* Target() const;
    const tw::Vector3& TargetAttackPosition() const { return mTargetAttackPosition; }
    float LastAttackTime() const { return mLastAttackTime; }
    // Own health at 0 or less; alive without a destructible.
    bool IsSelfDied() const;

  protected:
    void Start() override;
    void Update() override;
    tw::Vector3 WorldMoveDirection() const override { return mMoveDirection; }

    void OnTargetDied(DestructibleComponent* rAttack, DestructibleComponent* rSelf);

    tw::Ref<DestructibleComponent> mTarget;
    tw::Vector3 mTargetAttackPosition;
    tw::Ref<DestructibleComponent> mPlayerDestructible;
    tw::Ref<DestructibleComponent> mSelf;
    bool mAttackPlayer = false;
    float mLastAttackTime = 0.0f;

  private:
    void LeavePlayerMode();
    void ResetSpeed();
    void UpdateAlive();
    // Set with the target, so that a piece destroyed meanwhile still releases the ship.
    bool mTargeted = false;
};

}  // namespace Game::Tidewend
