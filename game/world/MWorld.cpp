#include "game/world/MWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/PhysicsPick.h"
#include "game/combat/DestructibleAttackShapeComponent.h"
#include "game/combat/DestructibleAttackShapePlayerComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/DataItemTool.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/data/SpawnAttackShape.h"
#include "game/hub/GameEvent.h"
#include "game/objects/EffectPrefab.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/IPickableObject.h"
#include "game/objects/ItemPrefab.h"
#include "game/player/MPlayer.h"
#include "game/pool/PrefabMap.h"
#include "game/world/IslandPrefab.h"
#include "game/world/ShipControl.h"

namespace Game::Tidewend {

MWorld::MWorld() = default;

MWorld::~MWorld() {
    if (IWorldModel::Current() == &mWorldModel)
        IWorldModel::SetCurrent(nullptr);
}

DestructiblePlayerComponent* MWorld::WorldModel::CPlayerDestructible() {
    return mOwner.CPlayerDestructible.Get();
}

IWorldModel* MWorld::InstanceModel() {
    MWorld* world = Instance();
    return world ? &world->mWorldModel : nullptr;
}

bool MWorld::WorldModel::CheckFromPlayerDistanceReachHighFrequencyDistance(
    const tw::Vector3& rPosition) const {
    const CharacterPlayer* player = mOwner.CPlayer.Get();
    if (player == nullptr)
        return false;
    const float reach = mOwner.mHighFrequencyDistance;
    return (rPosition - player->GetTransform()->GetPosition()).SqrMagnitude() <= reach * reach;
}

tw::Transform* MWorld::WorldModel::FindShipBuildingRoot(const tw::Transform& rHit) {
    const ShipControl* ship = rHit.GetComponentInParent<ShipControl>();
    return ship != nullptr ? ship->BuildingRoot.Get() : nullptr;
}

IWorldModel::IslandGround MWorld::WorldModel::FindIsland(const tw::Transform& rHit) {
    IslandGround ground;
    if (IslandPrefab* island = rHit.GetComponentInParent<IslandPrefab>()) {
        ground.Island = tw::Ref<IslandPrefab>(island);
        ground.Transform = island->GetTransform();
        ground.Setting = island->Setting.Get();
    }
    return ground;
}

bool MWorld::WorldModel::MarkPlayerLanded(IslandPrefab& rIsland) {
    if (rIsland.PlayerLanded)
        return false;
    rIsland.PlayerLanded = true;
    return true;
}

void MWorld::Initialize() {
    IWorldModel::SetCurrent(&mWorldModel);
    Skerrow::TModule<MWorld>::Initialize();
    GameSetting* setting = GameSetting::Instance();
    mPhysicsPick = std::make_unique<PhysicsPick>(
        setting != nullptr && setting->PlayerPick ? *setting->PlayerPick : PhysicsPickSetting());
    if (setting != nullptr)
        mHighFrequencyDistance = setting->HighFrequencyDistance;
}

void MWorld::OnUpdate() {
    Skerrow::TModule<MWorld>::OnUpdate();
    if (CharacterPlayer* player = CPlayer.Get()) {
        PlayerPosition = player->GetTransform()->GetPosition();
        if (mPhysicsPick)
            mPhysicsPick->DoPick(PlayerPosition, player->AimRay());
    }
}

void MWorld::OnSpawnPlayer(CharacterPlayer* rPlayer) {
    CPlayer = {};
    if (DestructiblePlayerComponent* old = CPlayerDestructible.Get()) {
        old->OnHit.Clear();
        old->OnDied.Clear();
    }
    CPlayerDestructible = {};

    CPlayer = tw::Ref<CharacterPlayer>(rPlayer);
    CharacterPlayer* player = CPlayer.Get();
    if (player == nullptr)
        return;
    player->GetTransform()->SetLocalPosition(ShipPosition + tw::Vector3(0.0f, 6.0f, 0.0f));
    if (auto* destructible = player->GetComponent<DestructiblePlayerComponent>()) {
        CPlayerDestructible = tw::Ref<DestructiblePlayerComponent>(destructible);
        destructible->OnHit +=
            Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>(
                this, &MWorld::OnPlayerHit);
        destructible->OnDied +=
            Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
                this, &MWorld::OnPlayerDied);
        if (MPlayer* module = MPlayer::Instance()) {
            destructible->Properties = module->Properties;
            module->RefreshProperties();
        }
        destructible->RefreshFromFinishProperties();
    }
    player->ResetMoveDirection();
}

void MWorld::OnPlayerHit(DestructibleComponent* rAttack, DestructibleComponent*,
                         const Hurt& rHurt) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastPlayerHit(rAttack, rHurt);
}

void MWorld::OnPlayerDied(DestructibleComponent* rAttack, DestructibleComponent*) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastPlayerDied(rAttack);
}

bool MWorld::PlayerInShip() const {
    const CharacterPlayer* player = CPlayer.Get();
    return player == nullptr || player->InShip();
}

bool MWorld::PlayerInWater() const {
    const CharacterPlayer* player = CPlayer.Get();
    return player != nullptr && player->InWater();
}

bool MWorld::PlayerInIsland() const {
    const CharacterPlayer* player = CPlayer.Get();
    return player != nullptr && player->InIsland() != nullptr;
}

void MWorld::DoPause() {
    mPauseNum += 1;
    RefreshPauseState();
}

void MWorld::DoPauseResume() {
    mPauseNum = std::max(mPauseNum - 1, 0);
    RefreshPauseState();
}

void MWorld::RefreshPauseState() {
    tw::Time::SetTimeScale(mPauseNum > 0 ? 0.0f : 1.0f);
}

void MWorld::PlayerPick(IPickableObject& rPickableObject, bool bForce) {
    MPlayer* player = MPlayer::Instance();
    std::vector<Item>& items = rPickableObject.GetItemList();
    const std::vector<Item> overflow = player->CalcAddItemOverflowList(items);
    if (!overflow.empty() && !bForce) {
        if (GameEvent* events = GameEvent::Instance())
            events->BroadcastTips("背包空间不足!!!");
        return;
    }
    GameSetting* setting = GameSetting::Instance();
    // Island objects and crops join this test with their classes.
    if (dynamic_cast<FloatingPrefab*>(&rPickableObject) != nullptr) {
        player->AddExp(setting ? setting->PE_RecvFloating : 0);
        if (GameEvent* events = GameEvent::Instance())
            events->BroadcastStatFloatingRecv(items);
    }
    if (!items.empty() && overflow.empty())
        player->AddItem(items, false);

    rPickableObject.OnDied();
    if (rPickableObject.AllocFromPool()) {
        PrefabMap::Instance()->TFree(&rPickableObject);
    } else if (tw::GameObject* go = rPickableObject.GO()) {
        tw::Object::Destroy(go);
    }
}

void MWorld::DoSpawnItem(const tw::Vector3& rPosition, const tw::Vector3& rForce,
                         const Item& rItem) {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    DataItem* row = tables ? tables->GetDataItemFromItemId(rItem.Id) : nullptr;
    if (row == nullptr)
        return;
    auto* item = PrefabMap::Instance()->TAlloc<ItemPrefab>(row->DropPrefab);
    if (item == nullptr)
        return;
    item->GetTransform()->SetPosition(rPosition);
    item->ItemList = {rItem};
    // The engine has no rigid bodies yet: the push waits for them.
    (void)rForce;
    item->OnSpawn();
}

void MWorld::DoSpawnSpileItem(const tw::Vector3& rPosition, const tw::Vector3& rForce,
                              const std::vector<Item>& rItemList, bool bIsSingle, float fRange) {
    for (const Item& item : rItemList) {
        if (bIsSingle) {
            for (int32_t n = 0; n < item.Count; ++n) {
                Item unit(item.Id, 1);
                unit.DyData = item.DyData;
                DoSpawnItem(RandomUpOffset(rPosition, fRange), rForce, unit);
            }
        } else {
            DoSpawnItem(RandomUpOffset(rPosition, fRange), rForce, item.Clone());
        }
    }
}

void MWorld::DoSpawnSpileItem(const tw::Bounds& rBounds, const tw::Vector3&,
                              const tw::Vector3& rForce, const std::vector<Item>& rItemList) {
    const tw::Vector3& center = rBounds.center;
    const tw::Vector3& extents = rBounds.extents;
    for (const Item& item : rItemList) {
        for (int32_t n = 0; n < item.Count; ++n) {
            Item unit(item.Id, 1);
            unit.DyData = item.DyData;
            const float x = center.x + tw::Random::Range(-extents.x, extents.x);
            const float z = center.z + tw::Random::Range(-extents.z, extents.z);
            DoSpawnItem(tw::Vector3(x, center.y + extents.y, z), rForce, unit);
        }
    }
}

tw::Vector3 MWorld::RandomUpOffset(const tw::Vector3& rCenter, float fRange) {
    if (fRange == 0.0f)
        return rCenter;
    const float x = tw::Random::Range(-fRange, fRange);
    const float y = tw::Random::Range(0.0f, fRange);
    const float z = tw::Random::Range(-fRange, fRange);
    return rCenter + tw::Vector3(x, y, z);
}

EffectPrefab* MWorld::DoSpawnEffectAutoFree(const std::string& rEffectName,
                                            const tw::Vector3& rPosition) {
    PrefabMap* map = PrefabMap::Instance();
    auto* effect = map != nullptr ? map->TAlloc<EffectPrefab>(rEffectName) : nullptr;
    if (effect == nullptr)
        return nullptr;
    if (effect->LiveTime <= 0.0f)
        effect->LiveTime = 1.0f;
    effect->GetTransform()->SetPosition(rPosition);
    effect->StartAutoFree();
    return effect;
}

DestructibleAttackShapeComponent* MWorld::DoSpawnAttackShape(
    DestructibleComponent* rDestructible, const SpawnAttackShape& rSpawnAttackShape,
    int32_t nHitLayerMask) {
    if (!tw::IsAlive(rDestructible)) {
        tw::Log::Error("MWorld.DoSpawnAttackShape：没有攻击者");
        return nullptr;
    }
    PrefabMap* map = PrefabMap::Instance();
    auto* volume = map != nullptr
                       ? map->TAlloc<DestructibleAttackShapeComponent>(rSpawnAttackShape.Prefab)
                       : nullptr;
    if (volume == nullptr)
        return nullptr;
    volume->HitLayersMask = nHitLayerMask;
    volume->Setup(rDestructible, rSpawnAttackShape);
    volume->OnSpawn();
    return volume;
}

DestructibleAttackShapePlayerComponent* MWorld::DoSpawnAttackShape(DataItemTool* rDataTool,
                                                                   float fMstHurtRate,
                                                                   int32_t nLoggingHurt,
                                                                   int32_t nMiningHurt) {
    if (rDataTool == nullptr) {
        tw::Log::Error("MWorld.DoSpawnAttackShape：没有工具数据");
        return nullptr;
    }
    DestructiblePlayerComponent* player = CPlayerDestructible.Get();
    if (player == nullptr) {
        tw::Log::Error("MWorld.DoSpawnAttackShape：没有玩家");
        return nullptr;
    }
    const SpawnAttackShape shape = rDataTool->CreateSpawnAttackShape();
    PrefabMap* map = PrefabMap::Instance();
    auto* volume = map != nullptr
                       ? map->TAlloc<DestructibleAttackShapePlayerComponent>(shape.Prefab)
                       : nullptr;
    if (volume == nullptr)
        return nullptr;
    volume->HitLayersMask = rDataTool->GetHitLayerMask();
    volume->Setup(player, shape);
    volume->DataTool = rDataTool;
    volume->MstHurtRate = fMstHurtRate;
    volume->LoggingHurt = nLoggingHurt;
    volume->MiningHurt = nMiningHurt;
    volume->OnSpawn();
    return volume;
}

}  // namespace Game::Tidewend
