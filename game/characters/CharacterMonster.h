#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/CharacterAI.h"
#include "game/characters/EAttackMode.h"
#include "game/items/Item.h"

namespace Game::Tidewend {

class IAudio;
class IItemSpawn;
class IMonsterGenerator;

// An island monster: every 0.5 s of game time it flees, hunts the player, answers attacks,
// keeps its distance or wanders around its spawner, by its attack mode.
class CharacterMonster : public CharacterAI {
  public:
    static constexpr float kAITickInterval = 0.5f;
    // A timid creature flees from a target taken less than this long ago.
    static constexpr float kFleeTime = 2.0f;

    EAttackMode AttackMode = EAttackMode::None;
    // Played when a PassiveFarAway monster is hit.
    std::shared_ptr<IAudio> MoveFarSfx;
    float MoveFarSfxInterval = 2.0f;
    // The chase ends when the target is this far from where the fight began.
    float TrackRange = 12.0f;
    // An Active monster takes the player within this distance.
    float AlertRange = 6.0f;
    float AttackSpaceTime = 2.0f;
    // The wander radius without a spawner.
    float DefaultRandomMoveDistance = 2.0f;
    float StandTime = 2.0f;
    // Set by the spawner that placed it.
    tw::Ref<IMonsterGenerator> Generator;
    // Rolls the loot at spawn when set.
    std::shared_ptr<IItemSpawn> ItemSpawn;

    CharacterMonster();
    ~CharacterMonster() override;

    // A new roll of ItemSpawn when set, then the creature spawn.
    void OnSpawn() override;

    virtual const std::vector<Item>& GetItemList() const { return mItemList; }
    virtual void SetItemList(std::vector<Item> rItemList) { mItemList = std::move(rItemList); }

    // The spawner's position, else SpawnPosition.
    tw::Vector3 RandomMoveCenterPosition() const;
    // The spawner's radius, else DefaultRandomMoveDistance.
    float RandomMoveDistance() const;
    bool IsAttackModeNone() const { return AttackMode == EAttackMode::None; }

    float LastAITickTime() const { return mLastAITickTime; }
    bool SearchTargetPosition() const { return mSearchTargetPosition; }

  protected:
    void Start() override;
    // The creature step, then (awake and alive) the tick.
    void Update() override;
    void OnSelfHit(DestructibleComponent* rAttacked, DestructibleComponent* rSelf,
                   const Hurt& rHurt) override;

    void UpdateAI();
    void UpdateAttackModeNone();
    void UpdateAttackModeActive();
    void UpdateAttackModePassive();
    void UpdateAttackModePassiveFarAway();
    // Steps 2 to 4 of the Active mode: give up, chase or strike.
    void UpdateFightTarget();
    void RandomMove();

    float mLastAITickTime = 0.0f;
    bool mSearchTargetPosition = true;
    float mMoveFarSfxTime = 0.0f;

  private:
    std::vector<Item> mItemList;
};

}  // namespace Game::Tidewend
