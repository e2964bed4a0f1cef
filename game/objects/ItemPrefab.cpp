/*
 * Runs a loose item from spawn to pool return: each frame it tests age and distance from the
 * player, applies buoyancy, then re-parents the item to the ship or island under it. OnSpawn sets
 * the life flag, start time and water that Update reads, and OnDied clears the flag so that Update
 * stops. A frame that ends the item's life must do nothing more, because the item has already gone
 * back to the pool.
 */
#include "game/objects/ItemPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/WaterSurface.h"
#include "game/data/GameSetting.h"
#include "game/hub/IWorldModel.h"
#include "game/objects/Buoyancy.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

namespace {

// Starting above the item lets the ray still meet a surface that the item's origin has sunk
// slightly below.
constexpr float kRestingRayLift = 1.0f;
constexpr float kRestingRayLength = 4.0f;
// How far above a surface an item still counts as lying on it; higher up it is falling and
// is left awake, or it would hang in the air where it was dropped.
constexpr float kRestingGap = 0.5f;

}  // namespace

// A pooled instance can be spawned again, so the clock restarts here; with the old start time
// CheckLife could retire it on its first frame.
void ItemPrefab::OnSpawn() {
    PickablePrefab::OnSpawn();
    mIsLife = true;
    mSpawnTime = tw::Time::GameTime();
    IWorldModel* world = IWorldModel::Current();
    Water = world != nullptr ? world->WorldWater() : nullptr;
}

void ItemPrefab::OnDied() {
    PickablePrefab::OnDied();
    mIsLife = false;
}

tw::Vector3 ItemPrefab::Movment() const {
    return tw::Vector3::Down() * Gravity * tw::Time::DeltaTime();
}

void ItemPrefab::Start() {
    mRigidbody = GetComponent<tw::Rigidbody>();
}

void ItemPrefab::SetParent(tw::Transform* rNewParent) {
    tw::Transform* self = GetTransform();
    // Update calls this every frame, so without this exit a resting body would be put to sleep
    // again each time.
    if (self->GetParent() == rNewParent)
        return;
    self->SetParent(rNewParent, true);
    if (rNewParent != nullptr) {
        if (tw::Rigidbody* body = mRigidbody.Get())
            body->Sleep();
    }
}

bool ItemPrefab::CheckLife() {
    const GameSetting* setting = GameSetting::Instance();
    const float lifeTime = setting != nullptr ? setting->ItemSpawnLifeTime : 30.0f;
    const float lifeDistance = setting != nullptr ? setting->ItemSpawnLifeDistance : 200.0f;
    const IWorldModel* world = IWorldModel::Current();
    const tw::Vector3 player = world != nullptr ? world->PlayerPosition() : tw::Vector3();
    // Kept squared to save a square root: at the fallback limit of 200, an item goes once this
    // passes 40000.
    const float distance2 = (GetTransform()->GetPosition() - player).SqrMagnitude();
    if (!(tw::Time::GameTime() - mSpawnTime > lifeTime) &&
        !(distance2 > lifeDistance * lifeDistance))
        return false;
    OnDied();
    if (PrefabMap* map = PrefabMap::Instance())
        map->TFree(this);
    return true;
}

tw::Transform* ItemPrefab::RestingParent() const {
    static const int kShipLayer = tw::LayerMask::NameToLayer(GameSetting::kBuildingLayerName);
    static const int kIslandLayer = tw::LayerMask::NameToLayer(GameSetting::kIslandLayerName);
    const int mask =
        tw::LayerMask::GetMask({GameSetting::kBuildingLayerName, GameSetting::kIslandLayerName});
    tw::RaycastHit hit;
    const tw::Vector3 origin =
        GetTransform()->GetPosition() + tw::Vector3(0.0f, kRestingRayLift, 0.0f);
    // The distance counts from the lifted origin, so the limit is 1.0 + 0.5 = 1.5: an item 0.3
    // above the ground reads 1.3 and passes, one 0.8 above reads 1.8 and gets no parent.
    if (!tw::Physics::Raycast(origin, tw::Vector3::Down(), hit, kRestingRayLength, mask) ||
        hit.distance > kRestingRayLift + kRestingGap)
        return nullptr;
    IWorldModel* world = IWorldModel::Current();
    const tw::Transform* hitTransform = hit.GetTransform();
    if (world == nullptr || hitTransform == nullptr)
        return nullptr;
    const int layer = hitTransform->GetGameObject()->GetLayer();
    if (layer == kIslandLayer)
        return world->FindIsland(*hitTransform).Transform;
    if (layer == kShipLayer)
        return world->FindShipBuildingRoot(*hitTransform);
    return nullptr;
}

void ItemPrefab::Update() {
    if (!mIsLife)
        return;
    if (CheckLife())
        return;
    if (tw::Rigidbody* body = mRigidbody.Get(); body != nullptr && tw::IsAlive(Water.Get())) {
        const Buoyancy::Settings settings{WaterForce, WaterForceDistance, WaterDamping,
                                          WaterBalanceForceFraction, WaterLevelOffset};
        Buoyancy::Apply(*GetGameObject(), *body, Water.Get(), settings);
    }
    // Null is passed on too, so an item with nothing close below it leaves its former parent.
    SetParent(RestingParent());
}

}  // namespace Game::Tidewend
