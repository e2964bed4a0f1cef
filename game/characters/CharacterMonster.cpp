/*
 * Chooses what the creature does next, while the base class carries out the walking. Update runs
 * the base step on each call but makes a decision only once per tick interval, through the branch
 * for the attack mode. The branches share the target set by hits or by nearness of the player, and
 * without one they fall back to wandering around the generator or the spawn point. Wandering,
 * fleeing and chasing go through DoMoveToPosition, whose end state and time tell the wandering
 * when to pause and set off again.
 */
#include "game/characters/CharacterMonster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/characters/IMonsterGenerator.h"
#include "game/combat/DestructibleComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/GameSetting.h"
#include "game/hub/IWorldModel.h"
#include "game/loot/IItemSpawn.h"
#include "game/loot/ItemSpawnNumRange.h"
#include "game/sound/IAudio.h"

namespace Game::Tidewend {

namespace {

DestructibleComponent* PlayerDestructible() {
    IWorldModel* world = IWorldModel::Get();
    return world != nullptr ? world->CPlayerDestructible() : nullptr;
}

tw::Vector3 PositionOf(const DestructibleComponent& rDestructible) {
    return rDestructible.GetTransform()->GetPosition();
}

}  // namespace

CharacterMonster::CharacterMonster() : ItemSpawn(std::make_shared<ItemSpawnNumRange>()) {}

CharacterMonster::~CharacterMonster() = default;

void CharacterMonster::OnSpawn() {
    if (ItemSpawn)
        mItemList = ItemSpawn->DoSpawn();
    CharacterAI::OnSpawn();
}

tw::Vector3 CharacterMonster::RandomMoveCenterPosition() const {
    if (const IMonsterGenerator* generator = Generator.Get())
        return generator->GeneratorPosition();
    return SpawnPosition;
}

float CharacterMonster::RandomMoveDistance() const {
    if (const IMonsterGenerator* generator = Generator.Get())
        return generator->GeneratorRadius();
    return DefaultRandomMoveDistance;
}

void CharacterMonster::Start() {
    CharacterAI::Start();
}

void CharacterMonster::Update() {
    CharacterAI::Update();
    // A dead body neither walks nor strikes; the spawner frees it.
    if (IsSleep || IsSelfDied())
        return;
    const float now = tw::Time::GameTime();
    if (now - mLastAITickTime < kAITickInterval)
        return;
    mLastAITickTime = now;
    UpdateAI();
}

void CharacterMonster::UpdateAI() {
    switch (AttackMode) {
        case EAttackMode::None:
            UpdateAttackModeNone();
            break;
        case EAttackMode::Active:
            UpdateAttackModeActive();
            break;
        case EAttackMode::Passive:
            UpdateAttackModePassive();
            break;
        case EAttackMode::PassiveFarAway:
            UpdateAttackModePassiveFarAway();
            break;
    }
}

void CharacterMonster::UpdateAttackModeNone() {
    const DestructibleComponent* target = mTarget.Get();
    if (target == nullptr || tw::Time::GameTime() - mAttackedTime >= kFleeTime) {
        RandomMove();
        return;
    }
    const tw::Vector3 center = RandomMoveCenterPosition();
    // Measured from the wandering centre, not from the creature, so the goal stays on the edge of
    // its area: centre (0, 0, 0), target (3, 0, 4) and radius 10 lead to (-6, 0, -8), before a
    // turn of at most 10 degrees.
    const tw::Vector3 toTarget = PositionOf(*target) - center;
    const tw::Vector3 away = -tw::Vector3(toTarget.x, 0.0f, toTarget.z).Normalized();
    const int degrees = tw::Random::Range(-10, 10);
    const tw::Vector3 direction =
        tw::Quaternion::AngleAxis(static_cast<float>(degrees), tw::Vector3::Up()) * away;
    DoMoveToPosition(center + direction * RandomMoveDistance());
    mSearchTargetPosition = false;
    // Forgetting the target makes this a single dash; OnSelfHit accepts an attacker only while
    // there is none, so the next hit starts another.
    mTarget = nullptr;
}

void CharacterMonster::UpdateAttackModeActive() {
    if (mTarget) {
        UpdateFightTarget();
        return;
    }
    DestructibleComponent* player = PlayerDestructible();
    if (player != nullptr &&
        tw::Vector3::Distance(PositionOf(*player), GetTransform()->GetPosition()) <= AlertRange) {
        UpdateSetTarget(player);
        return;
    }
    RandomMove();
}

void CharacterMonster::UpdateAttackModePassive() {
    if (mTarget)
        UpdateFightTarget();
    else
        RandomMove();
}

// Needs a live target, which both callers check first, as it is dereferenced without a test.
void CharacterMonster::UpdateFightTarget() {
    const DestructibleComponent* target = mTarget.Get();
    const tw::Vector3 position = GetTransform()->GetPosition();
    const tw::Vector3 targetPosition = PositionOf(*target);
    // The limit runs from the target to where the fight began: with a TrackRange of 10, a target
    // 12 away from there sends the creature back. The target is dropped only once it is back, so
    // one that returns within range is chased again.
    if (tw::Vector3::Distance(targetPosition, mAttackedSelfPosition) >= TrackRange) {
        const GameSetting* setting = GameSetting::Instance();
        const float backDistance =
            setting != nullptr ? setting->CharacterSpawnHightAlignDistance : 0.0f;
        if (tw::Vector3::Distance(position, mAttackedSelfPosition) > backDistance)
            DoMoveToPosition(mAttackedSelfPosition);
        else
            mTarget = nullptr;
        return;
    }
    if (tw::Vector3::Distance(targetPosition, position) > AttackDistance) {
        DoMoveToPosition(targetPosition);
        return;
    }
    // Stops the walk, whose steering would otherwise turn the creature away from the facing set by
    // the attack.
    DoStand();
    const float now = tw::Time::GameTime();
    if (now - mLastAttackTime > AttackSpaceTime) {
        // The player is faced and struck at even when the target is another attacker.
        DoAttackTarget(PlayerDestructible());
        mLastAttackTime = now;
    }
}

void CharacterMonster::UpdateAttackModePassiveFarAway() {
    const DestructibleComponent* target = mTarget.Get();
    if (target == nullptr) {
        RandomMove();
        return;
    }
    const tw::Vector3 position = GetTransform()->GetPosition();
    const tw::Vector3 targetPosition = PositionOf(*target);
    if (tw::Vector3::Distance(targetPosition, position) < AttackDistance) {
        // Steps away from its own position: target at x = 0, creature at 0.5 and a distance of 0.8
        // give a goal at 1.3, clear of reach.
        DoMoveToPosition(position + (position - targetPosition).Normalized() * AttackDistance);
        return;
    }
    DoStand();
    mTarget = nullptr;
}

void CharacterMonster::RandomMove() {
    // The flag splits wandering over ticks: one tick picks a goal and clears it, later ticks wait
    // for arrival plus StandTime, and the tick that sets it again does not move yet.
    if (mSearchTargetPosition) {
        const int degrees = tw::Random::Range(0, 360);
        const tw::Vector3 direction =
            tw::Quaternion::AngleAxis(static_cast<float>(degrees), tw::Vector3::Up()) *
            tw::Vector3::Forward();
        DoMoveToPosition(RandomMoveCenterPosition() + direction * RandomMoveDistance());
        mSearchTargetPosition = false;
        return;
    }
    if (mAIStateEnd && tw::Time::GameTime() - mAIStateEndTime > StandTime)
        mSearchTargetPosition = true;
}

void CharacterMonster::OnSelfHit(DestructibleComponent* rAttacked, DestructibleComponent* rSelf,
                                 const Hurt& rHurt) {
    CharacterAI::OnSelfHit(rAttacked, rSelf, rHurt);
    if (AttackMode != EAttackMode::PassiveFarAway)
        return;
    const float now = tw::Time::GameTime();
    // mMoveFarSfxTime holds the next allowed time, and it advances even when no sound is set.
    if (now < mMoveFarSfxTime)
        return;
    if (IAudio* sound = MoveFarSfx.get())
        sound->PlayAtPoint(GetTransform()->GetPosition());
    mMoveFarSfxTime = now + MoveFarSfxInterval;
}

}  // namespace Game::Tidewend
