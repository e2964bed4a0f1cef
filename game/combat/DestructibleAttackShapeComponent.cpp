/*
 * Carries one swing from spawn to its return to the pool. Setup binds the volume to its attacker,
 * and OnSpawn starts the clock and empties the hit list. Each trigger contact is then filtered by
 * layer, attacker, earlier contact and angle before OnHit deals the damage. Update ends the life
 * once its time is up. mSpawnTime tells whether the volume is live, and mHitList keeps a target
 * from being handled twice.
 */
#include "game/combat/DestructibleAttackShapeComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/DestructibleComponent.h"
#include "game/data/GameSetting.h"
#include "game/pool/PrefabMap.h"
#include "game/sound/IAudio.h"

namespace Game::Tidewend {

namespace {

// Degrees between two directions; 0 when either has no length.
float AngleBetween(tw::Vector3 a, tw::Vector3 b) {
    // One root over both squared lengths gives the product of the lengths, so neither vector needs
    // to be normalized.
    const float denominator = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // Written as a negated test so that a NaN also ends here.
    if (!(denominator > 1e-15f))
        return 0.0f;
    // Rounding can push the quotient of parallel vectors slightly past 1, where acos would return
    // NaN.
    const float cosine = std::clamp(tw::Vector3::Dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * tw::Mathf::Rad2Deg;
}

void PlayIfSet(const std::shared_ptr<IAudio>& rSound) {
    if (rSound)
        rSound->Play();
}

}  // namespace

void DestructibleAttackShapeComponent::Setup(DestructibleComponent* rOwner,
                                             const SpawnAttackShape& rSpawnAttackShape) {
    if (!tw::IsAlive(rOwner)) {
        tw::Log::Error("DestructibleAttackShapeComponent.Setup：没有攻击者", this);
        return;
    }
    AttackShape = rSpawnAttackShape;
    Attacker = rOwner;
    Life = rSpawnAttackShape.Life;
    tw::Transform* transform = GetTransform();
    const tw::Transform* owner = rOwner->GetTransform();
    transform->SetPosition(owner->GetPosition());
    GameSetting* setting = GameSetting::Instance();
    // A Distance of 3 with an AttackShapeScale of 1.5 gives 4.5; on a sphere of radius 0.5 that
    // reaches 2.25 from the attacker. Without settings the factor is 1.
    const float scale =
        rSpawnAttackShape.Distance * (setting != nullptr ? setting->AttackShapeScale : 1.0f);
    transform->SetLocalScale(tw::Vector3(scale, scale, scale));
    SpawnAttackerForward = owner->Forward();
}

void DestructibleAttackShapeComponent::OnAlloc() {
    Skerrow::GameObjectPrefab::OnAlloc();
    // Being allocated is not yet being live: Update does nothing until OnSpawn sets a time.
    mSpawnTime = -1.0f;
}

void DestructibleAttackShapeComponent::OnSpawn() {
    Skerrow::GameObjectPrefab::OnSpawn();
    mSpawnTime = tw::Time::GameTime();
    // The object is reused, and targets from an earlier swing must be open to hits again.
    mHitList.clear();
}

void DestructibleAttackShapeComponent::OnDied() {
    Skerrow::GameObjectPrefab::OnDied();
    mHitList.clear();
}

void DestructibleAttackShapeComponent::Update() {
    // The exact comparison works because -1 is only ever assigned, not computed.
    if (mSpawnTime == -1.0f)
        return;
    // A volume spawned at 10.0 with a Life of 0.2 ends at the first Update from about 10.2 on; a
    // Life of 0 ends at the first Update.
    if (Life <= tw::Time::GameTime() - mSpawnTime) {
        // Cleared first, so the end runs only once even when there is no PrefabMap to take the
        // volume back.
        mSpawnTime = -1.0f;
        OnDied();
        if (PrefabMap* map = PrefabMap::Instance())
            map->TFree(this);
    }
}

bool DestructibleAttackShapeComponent::HasHandled(
    const DestructibleComponent* rDestructible) const {
    return std::any_of(mHitList.begin(), mHitList.end(),
                       [rDestructible](const tw::Ref<DestructibleComponent>& rHandled) {
                           // Compares identity, so two destructibles of the same kind count
                           // separately.
                           return rHandled.Get() == rDestructible;
                       });
}

void DestructibleAttackShapeComponent::OnTriggerEnter(tw::Collider* rOther) {
    DestructibleComponent* attacker = Attacker.Get();
    if (attacker == nullptr || !tw::IsAlive(rOther))
        return;
    const int layer = rOther->GetGameObject()->GetLayer();
    // One bit per layer: layer 8 tests the value 256. The shift is unsigned so that layer 31 can
    // use the top bit.
    if ((HitLayersMask & static_cast<int32_t>(1u << layer)) == 0)
        return;
    // The collider may sit on a child. Several colliders under one destructible lead to the same
    // target, which is then handled once.
    auto* target = rOther->GetComponentInParent<DestructibleComponent>();
    if (target == nullptr || target == attacker || HasHandled(target))
        return;
    // Listed before the angle test: a target first met behind stays unhit for this life.
    mHitList.emplace_back(target);
    // Measured from the volume's centre, which Setup placed at the attacker's position.
    const tw::Vector3 direction =
        (target->GetTransform()->GetPosition() - GetTransform()->GetPosition()).Normalized();
    // A target straight to the side, at 90 degrees, is still hit; one at 120 degrees is not.
    if (AngleBetween(SpawnAttackerForward, direction) > kMaxHitAngle)
        return;
    OnHit(target);
}

bool DestructibleAttackShapeComponent::CanHurt(DestructibleComponent*) {
    return true;
}

void DestructibleAttackShapeComponent::OnHit(DestructibleComponent* rDestructible) {
    DestructibleComponent* attacker = Attacker.Get();
    if (!tw::IsAlive(rDestructible) || attacker == nullptr)
        return;
    // Asked once for all tags. A refusal only turns the amount into zero: the target is still told
    // of the hit and the sound still plays.
    const bool allowed = CanHurt(rDestructible);
    GameSetting* setting = GameSetting::Instance();
    if (rDestructible->CompareTag("Monster")) {
        rDestructible->OnAttackHit(*attacker, allowed ? MstHurtRate : 0.0f);
        if (setting != nullptr)
            PlayIfSet(setting->Sfx.Hit);
    } else if (rDestructible->CompareTag("Tree")) {
        rDestructible->OnAttackHit(*attacker, allowed ? LoggingHurt : int32_t{0});
        if (setting != nullptr)
            PlayIfSet(setting->Sfx.HitTree);
    } else if (rDestructible->CompareTag("Mine")) {
        rDestructible->OnAttackHit(*attacker, allowed ? MiningHurt : int32_t{0});
        if (setting != nullptr)
            PlayIfSet(setting->Sfx.HitMine);
    }
}

}  // namespace Game::Tidewend
