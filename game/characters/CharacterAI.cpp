/*
 * Turns a goal into a per-frame direction and lets the base class do the moving. DoMoveToPosition
 * stores the goal and, when allowed, a path; Update then steers towards it until arrival, when the
 * move state is marked ended and the time noted for subclasses to decide what comes next. Sleep,
 * death and the wait after waking each return from Update early, before the base step, so sinking
 * and sounds stop as well. Fighting joins in through events: a hit sets the target, and the attack
 * animation's event later deals the blow.
 */
#include "game/characters/CharacterAI.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "game/combat/DestructibleComponent.h"
#include "game/data/GameSetting.h"
#include "game/hub/IWorldModel.h"
#include "game/sound/IAudio.h"
#include "game/stats/Hurt.h"

namespace Game::Tidewend {

namespace {

// Height is left out, so a goal on a slope or below the pivot can still be reached: (0, 0, 0) to
// (3, 7, 4) gives 5.
float PlanarDistance(const tw::Vector3& a, const tw::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float MinTargetDistance() {
    const GameSetting* setting = GameSetting::Instance();
    return setting != nullptr ? setting->AIMinTargetDistance : 0.0f;
}

}  // namespace

void CharacterAI::OnSpawn() {
    Character::OnSpawn();
    SpawnPosition = GetTransform()->GetPosition();
    // Clears what an earlier life may leave behind: the old path, the IsDied flag set by Update,
    // and the target.
    mNavPath = tw::NavMeshPath();
    SetAnimatorParam("IsDied", false);
    mTarget = nullptr;
    DoStand();
}

void CharacterAI::OnDied() {
    const tw::Vector3 position = GetTransform()->GetPosition();
    if (!DestructionEffectPrefab.empty()) {
        if (IWorldModel* world = IWorldModel::Get())
            world->DoSpawnEffectAutoFree(DestructionEffectPrefab, position);
    }
    Character::OnDied();
    if (GameSetting* setting = GameSetting::Instance()) {
        if (IAudio* sound = setting->Sfx.MonsterDied.get())
            sound->PlayAtPoint(position);
    }
}

void CharacterAI::Start() {
    Character::Start();
    mSelf = GetComponent<DestructibleComponent>();
    if (DestructibleComponent* self = mSelf.Get())
        self->OnHit.Subscribe({this, &CharacterAI::OnSelfHit});
    SetAnimatorParam("Sleep", IsSleep);
}

void CharacterAI::DoSleep() {
    IsSleep = true;
    SetAnimatorParam("Sleep", true);
    tw::Log::Info("怪物【$" + GetName() + "】:沉睡", this);
}

void CharacterAI::DoWakeUp() {
    if (!IsSleep)
        return;
    IsSleep = false;
    mWakeUpStartTime = tw::Time::GameTime();
    SetAnimatorParam("Sleep", false);
    tw::Log::Info("怪物【$" + GetName() + "】:激活", this);
}

void CharacterAI::DoStand() {
    mAIState = EMonsterAIState::Stand;
    // Standing counts as finished at once, so the time noted below starts the idle wait that
    // subclasses measure; calling this again restarts it.
    mAIStateEnd = true;
    mAIStateEndTime = tw::Time::GameTime();
    mMoveDirection = tw::Vector3::Zero();
}

void CharacterAI::DoMoveToPosition(const tw::Vector3& rTargetPosition) {
    mAIState = EMonsterAIState::MoveToPosition;
    mAIStateEnd = false;
    // The index belongs to the old path's corners and has to start over with the new one.
    mNavPathIndex = 0;
    mTargetPosition = HighAlignScene(rTargetPosition);
    if (AllowNavMesh)
        tw::NavMesh::CalculatePath(GetTransform()->GetPosition(), mTargetPosition,
                                   tw::NavMesh::kAllAreas, mNavPath);
}

void CharacterAI::FaceDirection(const tw::Vector3& rDirection) {
    const tw::Vector3 flat(rDirection.x, 0.0f, rDirection.z);
    // LookRotation of a zero vector is the identity: that would snap the facing north.
    if (flat.Normalized() == tw::Vector3::Zero())
        return;
    GetTransform()->SetRotation(tw::Quaternion::LookRotation(flat));
}

void CharacterAI::MoveToDirection(const tw::Vector3& rDirection) {
    FaceDirection(rDirection);
    mMoveDirection = rDirection.Normalized();
}

void CharacterAI::UpdateSetTarget(DestructibleComponent* rTarget) {
    // The target, time and own position are taken together: CharacterMonster measures flight from
    // the time and its pursuit limit from the position.
    mTarget = rTarget;
    mAttackedTime = tw::Time::GameTime();
    mAttackedSelfPosition = GetTransform()->GetPosition();
}

bool CharacterAI::IsSelfDied() const {
    const DestructibleComponent* self = mSelf.Get();
    return self != nullptr && self->IsDied();
}

void CharacterAI::Update() {
    if (IsSleep)
        return;
    if (IsSelfDied()) {
        mMoveDirection = tw::Vector3::Zero();
        SetAnimatorParam("IsDied", true);
        return;
    }
    if (mWakeUpStartTime > 0.0f) {
        // Woken at 10 with a WakeUpTime of 1, the creature takes its first step once the clock
        // reads 11.
        if (tw::Time::GameTime() - mWakeUpStartTime < WakeUpTime)
            return;
        mWakeUpStartTime = -1.0f;
    }
    if (mAIState == EMonsterAIState::MoveToPosition && !mAIStateEnd) {
        // Steering comes before the base step, which applies mMoveDirection in this same frame;
        // arrival zeroes it first so that no extra step is taken.
        const bool arrived = AllowNavMesh ? MoveAlongPath() : MoveStraight();
        if (arrived) {
            mMoveDirection = tw::Vector3::Zero();
            mAIStateEnd = true;
            mAIStateEndTime = tw::Time::GameTime();
        }
    }
    Character::Update();
}

// With corners at x = 0, 2 and 5 and a minimum of 0.5, standing at 1.8 with index 1 moves the
// index to 2 and gives no corner; the next call walks to 5, and at 4.6 it reports arrival with the
// index still 2.
bool CharacterAI::StepAlongPath(tw::NavMeshPathStatus eStatus,
                                const std::vector<tw::Vector3>& rCorners, int32_t& rIndex,
                                const tw::Vector3& rPosition, float fMinDistance,
                                std::optional<tw::Vector3>& rWalkTo) {
    rWalkTo.reset();
    // A valid path without corners has nowhere to lead: arrival, like an invalid one.
    if (eStatus == tw::NavMeshPathStatus::PathInvalid || rCorners.empty() || rIndex < 0 ||
        static_cast<size_t>(rIndex) >= rCorners.size())
        return true;
    const tw::Vector3 corner = rCorners[static_cast<size_t>(rIndex)];
    if (PlanarDistance(corner, rPosition) <= fMinDistance) {
        if (static_cast<size_t>(rIndex) + 1 >= rCorners.size())
            return true;
        ++rIndex;
        return false;
    }
    rWalkTo = corner;
    return false;
}

bool CharacterAI::MoveAlongPath() {
    const tw::Vector3 position = GetTransform()->GetPosition();
    std::optional<tw::Vector3> walkTo;
    if (StepAlongPath(mNavPath.Status(), mNavPath.Corners(), mNavPathIndex, position,
                      MinTargetDistance(), walkTo))
        return true;
    if (walkTo)
        MoveToDirection((*walkTo - position).Normalized());
    return false;
}

bool CharacterAI::MoveStraight() {
    const tw::Vector3 position = GetTransform()->GetPosition();
    if (PlanarDistance(mTargetPosition, position) <= MinTargetDistance())
        return true;
    MoveToDirection((mTargetPosition - position).Normalized());
    return false;
}

void CharacterAI::OnSelfAnimEvent(const std::string& rAnimEvent) {
    Character::OnSelfAnimEvent(rAnimEvent);
    if (rAnimEvent != "HitTarget")
        return;
    // Both are looked up when the event fires, since either may have gone since the swing began.
    DestructibleComponent* target = mTarget.Get();
    DestructibleComponent* self = mSelf.Get();
    if (target == nullptr || self == nullptr)
        return;
    const float distance =
        tw::Vector3::Distance(target->GetTransform()->GetPosition(), GetTransform()->GetPosition());
    if (distance <= AttackDistance)
        target->OnAttackHit(*self, 1.0f);
}

void CharacterAI::OnSelfHit(DestructibleComponent* rAttacked, DestructibleComponent*, const Hurt&) {
    // A second attacker neither takes over nor restamps the time and place of the first attack.
    if (mTarget || rAttacked == nullptr)
        return;
    UpdateSetTarget(rAttacked);
}

void CharacterAI::DoAttackTarget(DestructibleComponent* rTarget) {
    PlayAnimator("Attack");
    if (rTarget != nullptr)
        FaceDirection(rTarget->GetTransform()->GetPosition() - GetTransform()->GetPosition());
}

}  // namespace Game::Tidewend
