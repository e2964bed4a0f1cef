/*
 * Steers the shark each frame between four behaviours: sinking when dead, biting the player,
 * attacking a ship piece, or swimming home to sleep. DoAttack and SetAllowAttackPlayer set the
 * goal and wake it; Update then picks the behaviour, writes mMoveDirection and lets the base class
 * step run. Player mode goes before a piece target, and low health cancels both. While a piece is
 * targeted the shark listens to its OnDied, so targets should be dropped through ClearTarget,
 * which removes the listener and resets the world's shark flag. Both kinds of attack share
 * mLastAttackTime.
 */
#include "game/characters/CharacterShark.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/DestructibleComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/GameSetting.h"
#include "game/hub/IWorldModel.h"

namespace Game::Tidewend {

namespace {

constexpr float kSinkFloor = -10.0f;
constexpr float kHomeDepth = 2.0f;
constexpr float kChargeRate = 2.0f;

// Ignores height, because MoveToPosition steers only in the horizontal plane and could not close a
// vertical gap.
float PlanarDistance(const tw::Vector3& a, const tw::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float SpeedBase() {
    const GameSetting* setting = GameSetting::Instance();
    // Without a settings instance, the default of a freshly built GameSetting is used.
    return setting != nullptr ? setting->SharkMoveSpeedBase : GameSetting().SharkMoveSpeedBase;
}

IWorldModel* World() {
    return IWorldModel::Get();
}

}  // namespace

CharacterShark::CharacterShark() = default;
CharacterShark::~CharacterShark() = default;

bool CharacterShark::IsValidTarget() const {
    return mTarget.Get() != nullptr;
}

bool CharacterShark::IsLowLife() const {
    DestructibleComponent* self = mSelf.Get();
    // Exactly 75 percent already counts as low. Without a destructible the shark is neither low
    // nor dead.
    return self != nullptr && self->HealthRate() <= 0.75f;
}

bool CharacterShark::IsSelfDied() const {
    const DestructibleComponent* self = mSelf.Get();
    return self != nullptr && self->IsDied();
}

DestructibleComponent* CharacterShark::Target() const {
    return mTarget.Get();
}

void CharacterShark::OnSpawn() {
    Character::OnSpawn();
    ResetSpeed();
}

void CharacterShark::Start() {
    Character::Start();
    MoveSpeed = SpeedBase();
    mSelf = GetComponent<DestructibleComponent>();
}

void CharacterShark::ResetSpeed() {
    MoveSpeed = SpeedBase();
    SetAnimatorParam("AnimSpeed", 1.0f);
}

void CharacterShark::LeavePlayerMode() {
    mAttackPlayer = false;
    ResetSpeed();
}

void CharacterShark::SetAllowAttackPlayer(bool bAllowAttackPlayer) {
    mAttackPlayer = bAllowAttackPlayer;
    IWorldModel* world = World();
    // Fetched anew at each call. If it is null, UpdateAlive leaves player mode in its next run.
    mPlayerDestructible = world != nullptr ? world->CPlayerDestructible() : nullptr;
    // Wakes the shark on a refusal too; with no target left, UpdateAlive sends it home and back to
    // sleep.
    IsSleep = false;
    if (!bAllowAttackPlayer)
        ResetSpeed();
}

void CharacterShark::DoAttack(DestructibleComponent* rDestructible,
                              const tw::Vector3& rAttackPosition) {
    if (rDestructible == nullptr) {
        tw::Log::Warning("CharacterShark.DoAttack: no piece to attack", this);
        return;
    }
    // A second piece replaces the first without leaving its listener behind.
    if (DestructibleComponent* old = mTarget.Get(); old != nullptr && old != rDestructible)
        old->OnDied -= Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
            this, &CharacterShark::OnTargetDied);
    // The listener is added only for a new piece; adding it again for the same one could run
    // OnTargetDied twice.
    if (mTarget.Get() != rDestructible)
        rDestructible->OnDied +=
            Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
                this, &CharacterShark::OnTargetDied);
    mTarget = rDestructible;
    mTargeted = true;
    // An offset from the ship, not a world position: UpdateAlive adds the ship's current position,
    // so the spot travels with the ship.
    mTargetAttackPosition = rAttackPosition;
    IsSleep = false;
}

void CharacterShark::ClearTarget() {
    // mTargeted is kept apart from mTarget because the piece may vanish and leave the reference
    // null, while the world's flag still needs resetting. It also limits these steps to once per
    // target, as dead or weak sharks call this every frame.
    if (mTargeted) {
        if (DestructibleComponent* target = mTarget.Get())
            target->OnDied -=
                Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
                    this, &CharacterShark::OnTargetDied);
        if (IWorldModel* world = World())
            world->SetShipSharkDrop(false);
        tw::Log::Info("鲨鱼：清除目标", this);
    }
    mTarget = nullptr;
    mTargeted = false;
}

void CharacterShark::OnTargetDied(DestructibleComponent*, DestructibleComponent*) {
    ClearTarget();
}

void CharacterShark::MoveToPosition(const tw::Vector3& rPosition) {
    const tw::Vector3 d = rPosition - GetTransform()->GetPosition();
    const float length = d.Magnitude();
    if (length <= 0.00001f) {
        mMoveDirection = tw::Vector3::Zero();
        return;
    }
    // The length includes height, so a height difference shortens the result: an offset of (3, 4,
    // 0) has length 5 and gives (0.6, 0, 0).
    mMoveDirection = tw::Vector3(d.x / length, 0.0f, d.z / length);
    if (!(mMoveDirection == tw::Vector3::Zero()))
        GetTransform()->SetRotation(tw::Quaternion::LookRotation(mMoveDirection));
}

void CharacterShark::Update() {
    // Sleep skips the base class step as well, until DoAttack or SetAllowAttackPlayer clears it.
    if (IsSleep)
        return;
    if (IsSelfDied()) {
        // A dead shark sinks until its height is -10 or lower, then stops.
        mMoveDirection = GetTransform()->GetPosition().y > kSinkFloor
                             ? tw::Vector3(0.0f, -1.0f, 0.0f)
                             : tw::Vector3::Zero();
        ClearTarget();
    } else {
        UpdateAlive();
    }
    Character::Update();
}

void CharacterShark::UpdateAlive() {
    IWorldModel* world = World();
    if (mAttackPlayer) {
        const DestructibleComponent* player = mPlayerDestructible.Get();
        if (player != nullptr && player->IsDied()) {
            LeavePlayerMode();
            tw::Log::Info("鲨鱼：击败玩家", this);
        } else if (player == nullptr) {
            // Without a live player's destructible there is no one to bite.
            LeavePlayerMode();
        }
    }
    if (IsLowLife()) {
        if (mAttackPlayer)
            LeavePlayerMode();
        ClearTarget();
        tw::Log::Info("鲨鱼：低血量回家", this);
    }
    // A piece dismantled or pooled meanwhile lost its listeners, so no death reached us.
    if (mTargeted) {
        const DestructibleComponent* target = mTarget.Get();
        const tw::GameObject* object = target != nullptr ? target->GetGameObject() : nullptr;
        if (object == nullptr || !object->ActiveInHierarchy())
            ClearTarget();
    }

    const tw::Vector3 ship = world != nullptr ? world->ShipPosition() : tw::Vector3::Zero();
    const tw::Vector3 position = GetTransform()->GetPosition();
    // Read only after the checks above, since each of them may have cleared the target.
    DestructibleComponent* target = mTarget.Get();

    if (!mAttackPlayer && target == nullptr) {
        const tw::Vector3 wind =
            world != nullptr ? world->WindDirection() : tw::Vector3(0.0f, 0.0f, 1.0f);
        // Home lies against the wind vector from the ship. With the ship at the origin and wind
        // (0, 0, 1), it is kSpawnDistance along negative z and 2 units down.
        const tw::Vector3 home =
            ship - wind * kSpawnDistance + tw::Vector3(0.0f, -kHomeDepth, 0.0f);
        if (PlanarDistance(position, home) <= MinDistance) {
            mMoveDirection = tw::Vector3::Zero();
            IsSleep = true;
        } else {
            MoveToPosition(home);
        }
        return;
    }

    // The target is not null from here on: the branch above returned for that case.
    if (!mAttackPlayer) {
        const tw::Vector3 spot = ship + mTargetAttackPosition;
        if (PlanarDistance(position, spot) > MinDistance) {
            MoveToPosition(spot);
            return;
        }
        if (world != nullptr)
            world->SetShipSharkDrop(true);
        // Called only to turn the shark towards the piece; the direction it sets is zeroed next,
        // so the shark bites on the spot.
        MoveToPosition(target->GetTransform()->GetPosition());
        mMoveDirection = tw::Vector3::Zero();
        const float now = tw::Time::GameTime();
        if (now - mLastAttackTime > AttackSpaceTime) {
            if (DestructibleComponent* self = mSelf.Get())
                target->OnAttackHit(*self, 1.0f);
            mLastAttackTime = now;
            PlayAnimator("Attack");
            tw::Log::Info("鲨鱼：攻击建筑", this);
        }
        return;
    }

    const float now = tw::Time::GameTime();
    // Until the attack pause is over the last direction stays in force, so after a bite the shark
    // swims straight on before it turns back.
    if (!(now - mLastAttackTime > AttackSpaceTime))
        return;
    const tw::Vector3 playerPosition =
        world != nullptr ? world->PlayerPosition() : tw::Vector3::Zero();
    const float distance = PlanarDistance(position, playerPosition);
    if (distance <= MinDistance) {
        DestructibleComponent* player = mPlayerDestructible.Get();
        DestructibleComponent* self = mSelf.Get();
        if (player != nullptr && self != nullptr)
            player->OnAttackHealthRate(*self, AtkPlayerHealthRate);
        // Restarts the pause even if the bite had no one to land on.
        mLastAttackTime = now;
        return;
    }
    if (distance <= PunchDistance) {
        tw::Log::Info("鲨鱼：攻击玩家", this);
        PlayAnimator("Attack");
        SetAnimatorParam("AnimSpeed", kChargeRate);
        // Computed from the base speed, not from MoveSpeed, because this runs every frame of the
        // charge and would otherwise double the speed each time.
        MoveSpeed = kChargeRate * SpeedBase();
    } else {
        ResetSpeed();
    }
    MoveToPosition(playerPosition);
}

}  // namespace Game::Tidewend
