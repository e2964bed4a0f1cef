/*
 * Keeps the running state of the ocean world and ties the scene's player, ship and world
 * controller to the services that depend on them. The three scene objects register themselves
 * here. From then on OnUpdate copies their positions and day time into plain fields, which outlive
 * the objects and are used to place a newly registered ship, player or sky. The same fields feed
 * the distance checks and the spawning code, so those see the values of the last update rather
 * than the live transforms. Picking up runs from DoRecvPickRangeObject through the object's own
 * Recv, with PlayerPick reporting success back through mLastTaken. Lower folders reach all this
 * through the nested WorldModel, which Initialize publishes and the destructor withdraws.
 */
#include "game/world/MWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/WaterSurface.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/PhysicsPick.h"
#include "game/combat/DestructibleAttackShapeComponent.h"
#include "game/combat/DestructibleAttackShapePlayerComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/DataItem.h"
#include "game/data/DataItemTool.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/data/SpawnAttackShape.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IBuildingModel.h"
#include "game/hub/IGuide.h"
#include "game/inventory/ItemSlot.h"
#include "game/objects/CropsPrefab.h"
#include "game/objects/EffectPrefab.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/IPickableObject.h"
#include "game/objects/IslandObjectPrefab.h"
#include "game/objects/ItemPrefab.h"
#include "game/player/ESkillID.h"
#include "game/player/MPlayer.h"
#include "game/pool/PrefabMap.h"
#include "game/world/IslandPrefab.h"
#include "game/world/SharkManager.h"
#include "game/world/ShipControl.h"
#include "game/world/WeatherControlV1.h"
#include "game/world/WorldControl.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kPackFullTip = "背包空间不足!!!";
constexpr const char* kOpenSeaName = "无尽之海";

// The collecting net lives above the world's folder; the pick-up button knows it by name.
bool IsOfClass(const tw::Reflected* rObject, std::string_view rClassName) {
    // An object without a container arrives here as null and simply does not match.
    if (rObject == nullptr)
        return false;
    const tw::TypeInfo* type = tw::TypeOfObject(*rObject);
    const tw::TypeInfo* base = tw::TypeRegistry::Get().FindByFullName(rClassName);
    // Both lookups can come back empty, and a class name the registry does not know then counts as
    // no match instead of an error. A derived class matches its base.
    return type != nullptr && base != nullptr && type->IsAssignableTo(base);
}

// Without the event hub the message is dropped silently, so callers need no check of their own.
void Tip(const std::string& rText) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastTips(rText);
}

}  // namespace

MWorld::MWorld() = default;

MWorld::~MWorld() {
    // Withdrawn only while it is still this module's model, so that one published later by another
    // owner stays in place.
    if (IWorldModel::Current() == &mWorldModel)
        IWorldModel::SetCurrent(nullptr);
    // Initialize sets the flag only when the hub was there to subscribe to. The hub is looked up
    // again because it may have gone before this module.
    if (mDiscardSubscribed) {
        if (GameEvent* events = GameEvent::Instance())
            events->OnItemSlotDiscard.Unsubscribe({this, &MWorld::GameEvent_OnDiscard});
    }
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
    // Squared lengths are compared to spare the square root: with a reach of 10, an offset of (6,
    // 0, 8) gives 100 <= 100 and still counts as near.
    return (rPosition - player->GetTransform()->GetPosition()).SqrMagnitude() <= reach * reach;
}

tw::Transform* MWorld::WorldModel::PlayerTransform() const {
    const CharacterPlayer* player = mOwner.CPlayer.Get();
    return player != nullptr ? player->GetTransform() : nullptr;
}

// Climbs from the hit transform through its parents, so a hit on a part of the ship finds the same
// building root as a hit on the ship itself. Null means the hit is not on a ship.
tw::Transform* MWorld::WorldModel::FindShipBuildingRoot(const tw::Transform& rHit) {
    const ShipControl* ship = rHit.GetComponentInParent<ShipControl>();
    return ship != nullptr ? ship->BuildingRoot.Get() : nullptr;
}

bool MWorld::WorldModel::ShipSharkDrop() const {
    const ShipControl* ship = mOwner.CShip.Get();
    return ship != nullptr && ship->SharkDrop;
}

// The flag lives on the ship, not in this module, so a value set while no ship is registered is
// lost.
void MWorld::WorldModel::SetShipSharkDrop(bool bSharkDrop) {
    if (ShipControl* ship = mOwner.CShip.Get())
        ship->SharkDrop = bSharkDrop;
}

// A hit outside an island returns the ground as constructed, with none of its three members filled
// in here.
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
    // The flag sits on the island, so the answer is true once for each island object, and callers
    // can hang a first-landing action on it.
    if (rIsland.PlayerLanded)
        return false;
    rIsland.PlayerLanded = true;
    return true;
}

void MWorld::Initialize() {
    IWorldModel::SetCurrent(&mWorldModel);
    Skerrow::TModule<MWorld>::Initialize();
    if (GameEvent* events = GameEvent::Instance()) {
        events->OnItemSlotDiscard.Subscribe({this, &MWorld::GameEvent_OnDiscard});
        mDiscardSubscribed = true;
    }
    GameSetting* setting = GameSetting::Instance();
    mSharkManager = std::make_unique<SharkManager>();
    // The setting asset may be missing. The shark manager and the weather control are then handed
    // null, while the pick-up finder gets a default-built setting and the high-frequency distance
    // falls back to 10.
    mSharkManager->Initialize(setting != nullptr ? setting->Shark : nullptr);
    mPhysicsPick = std::make_unique<PhysicsPick>(
        setting != nullptr && setting->PlayerPick ? *setting->PlayerPick : PhysicsPickSetting());
    mWeatherControl =
        std::make_unique<WeatherControlV1>(setting != nullptr ? setting->Weather : nullptr);
    mHighFrequencyDistance = setting != nullptr ? setting->HighFrequencyDistance : 10.0f;
}

void MWorld::OnUpdate() {
    Skerrow::TModule<MWorld>::OnUpdate();
    // Without a player the block is skipped and PlayerPosition keeps its last value.
    if (CharacterPlayer* player = CPlayer.Get()) {
        PlayerPosition = player->GetTransform()->GetPosition();
        const tw::Ray aim = player->AimRay();
        // Cleared before the test, so that looking away from a building, or at one that does not
        // qualify, leaves none selected.
        RayBuilding = {};
        if (IBuildingModel* building = IBuildingModel::Get()) {
            tw::Ref<Building> hit = building->GetBuildingByRay(aim);
            // The chain goes from building to item id to data row, and each link may be missing.
            // Only a row with CraftType 2 lets the hit through to RayBuilding.
            const std::optional<int32_t> itemId =
                hit.Get() != nullptr ? building->GetBuildingStateItemId(hit) : std::nullopt;
            GameSetting* setting = GameSetting::Instance();
            GameData* tables = setting ? setting->DataTable.get() : nullptr;
            const DataItem* row =
                itemId && tables ? tables->GetDataItemFromItemId(*itemId) : nullptr;
            if (row != nullptr && row->CraftType == 2)
                RayBuilding = hit;
        }
        // Runs after PlayerPosition was refreshed above, so the candidates are gathered around
        // this frame's place.
        if (mPhysicsPick)
            mPhysicsPick->DoPick(PlayerPosition, aim);
    }
    if (ShipControl* ship = CShip.Get()) {
        // The copy remains when the ship goes, and OnSpawnShip puts the next one there. A
        // registered ship marks the module dirty on every update, moved or not.
        ShipPosition = ship->GetTransform()->GetPosition();
        SetDirty();
    }
    // Everything below needs a world controller. Until one registers, the day time, shark, weather
    // and guide stand still, while the positions above go on updating.
    WorldControl* world = CWorld.Get();
    if (world == nullptr)
        return;
    if (tw::ProceduralSky* sky = world->SkyCycle.Get())
        DayTime = sky->GetDayTime();
    if (mSharkManager)
        mSharkManager->Update();
    if (mWeatherControl)
        mWeatherControl->Update();
    if (IGuide* guide = IGuide::Get(); guide != nullptr && guide->IsStart())
        guide->Update();
}

void MWorld::OnSpawnPlayer(CharacterPlayer* rPlayer) {
    // The old registration is taken down completely before the new one is made. If the same player
    // registers twice, its handlers are cleared first, so one hit is not broadcast twice.
    CPlayer = {};
    if (DestructiblePlayerComponent* old = CPlayerDestructible.Get()) {
        old->OnHit.Clear();
        old->OnDied.Clear();
    }
    CPlayerDestructible = {};

    CPlayer = tw::Ref<CharacterPlayer>(rPlayer);
    CharacterPlayer* player = CPlayer.Get();
    if (player != nullptr) {
        // Uses the stored ship position, so it works even before a ship has registered: a stored
        // (10, 0, 5) puts the player at (10, 6, 5).
        player->GetTransform()->SetLocalPosition(ShipPosition + tw::Vector3(0.0f, 6.0f, 0.0f));
        if (auto* destructible = player->GetComponent<DestructiblePlayerComponent>()) {
            CPlayerDestructible = tw::Ref<DestructiblePlayerComponent>(destructible);
            destructible->OnHit +=
                Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*,
                                       const Hurt&)>(this, &MWorld::OnPlayerHit);
            destructible->OnDied +=
                Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
                    this, &MWorld::OnPlayerDied);
            if (MPlayer* module = MPlayer::Instance()) {
                // The record has to be in place before the module recalculates it, and the
                // component takes over the finished values only after that.
                destructible->Properties = module->Properties;
                module->RefreshProperties();
            }
            destructible->RefreshFromFinishProperties();
        }
    }
    // Called for a null player too, so the weather control also learns that the player has gone.
    if (mWeatherControl)
        mWeatherControl->OnPlayerSpawn(player);
    if (player != nullptr)
        player->ResetMoveDirection();
}

void MWorld::OnSpawnShip(ShipControl* rShip) {
    CShip = tw::Ref<ShipControl>(rShip);
    if (ShipControl* ship = CShip.Get()) {
        ship->GetTransform()->SetPosition(ShipPosition);
        const IBuildingModel* building = IBuildingModel::Get();
        // A stopped ship stays stopped only while an anchor building exists. Otherwise the flag is
        // released, as a ship without an anchor would be held with nothing aboard to hold it.
        if (building == nullptr || !building->GetContainBuildingAnchor())
            ShipStop = false;
    }
    // Outside the block on purpose: the player's move direction is reset when the ship leaves as
    // well as when it comes.
    RefreshControl();
}

void MWorld::OnSpwanWorld(WorldControl* rWorld) {
    CWorld = tw::Ref<WorldControl>(rWorld);
    if (WorldControl* world = CWorld.Get()) {
        // The stored time goes into the sky before the next OnUpdate reads the sky back into
        // DayTime. Without this the stored time would be overwritten by the new sky's own.
        if (tw::ProceduralSky* sky = world->SkyCycle.Get())
            sky->SetDayTime(DayTime);
    }
    if (mWeatherControl)
        mWeatherControl->OnWorldControlSpawn(CWorld.Get());
}

void MWorld::OnPlayerHit(DestructibleComponent* rAttack, DestructibleComponent*,
                         const Hurt& rHurt) {
    // The struck component is left out of the broadcast, since the event itself already says that
    // it is the player.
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

bool MWorld::PlayerInIslandRange() const {
    const WorldControl* world = CWorld.Get();
    const Island* island = world != nullptr ? world->CurrentIsland() : nullptr;
    if (island == nullptr)
        return false;
    const float distance = (PlayerPosition - island->GetTransform()->GetPosition()).Magnitude();
    // Size is the full width, so half of it is the radius, plus a margin of 5: an island of size
    // 40 reaches to 25. The distance includes height, so a player far above the centre can be out
    // of range.
    return distance <= island->Size() * 0.5f + 5.0f;
}

bool MWorld::ShipInIslandRange() const {
    const WorldControl* world = CWorld.Get();
    const Island* island = world != nullptr ? world->CurrentIsland() : nullptr;
    if (island == nullptr)
        return false;
    const float distance = (ShipPosition - island->GetTransform()->GetPosition()).Magnitude();
    // The ship's range takes the whole size, so the same island of size 40 reaches to 45 and the
    // ship is in range well before a player at the same place would be.
    return distance <= island->Size() + 5.0f;
}

int32_t MWorld::PlayerPickedCount() const {
    return mPhysicsPick ? mPhysicsPick->PickedCount : 0;
}

bool MWorld::ActiveRain() const {
    return mWeatherControl != nullptr && mWeatherControl->ActiveRain();
}

std::string MWorld::InAreaName() const {
    const CharacterPlayer* player = CPlayer.Get();
    const IslandPrefab* island = player != nullptr ? player->InIsland() : nullptr;
    const IslandGeneratorSetting* setting = island != nullptr ? island->Setting.Get() : nullptr;
    // An island without a setting is named like the open sea, the same as no island at all.
    return setting != nullptr ? setting->DisplayName : kOpenSeaName;
}

bool MWorld::CanUseBackHome() const {
    const CharacterPlayer* player = CPlayer.Get();
    if (player == nullptr || player->InShip())
        return false;
    GameSetting* setting = GameSetting::Instance();
    const float least = setting ? setting->PerkBackHome_UseDistance : 6.0f;
    // Measured between the stored positions. The limit itself is allowed: with the fallback of 6,
    // a player exactly 6 away may go home.
    return (PlayerPosition - ShipPosition).Magnitude() >= least;
}

tw::Vector3 MWorld::WindMovment() const {
    // A step for one frame, not a speed: direction (0, 0, 1), speed 2 and a frame of 0.02 s give
    // (0, 0, 0.04). Adding it more than once a frame would make things drift too fast.
    return WindDirection * WindSpeed * tw::Time::DeltaTime();
}

tw::ProceduralSky* MWorld::SkyCycle() const {
    const WorldControl* world = CWorld.Get();
    return world != nullptr ? world->SkyCycle.Get() : nullptr;
}

tw::WaterSurface* MWorld::WorldWater() const {
    const WorldControl* world = CWorld.Get();
    return world != nullptr ? world->Grid.Water.Get() : nullptr;
}

// The same test as the one in WorldModel, which takes a position instead of a transform. A change
// to the rule has to be made in both.
bool MWorld::CheckFromPlayerDistanceReachHighFrequencyDistance(const tw::Transform& rTrans) const {
    const CharacterPlayer* player = CPlayer.Get();
    if (player == nullptr)
        return false;
    const tw::Vector3 offset = rTrans.GetPosition() - player->GetTransform()->GetPosition();
    return offset.SqrMagnitude() <= mHighFrequencyDistance * mHighFrequencyDistance;
}

tw::Vector3 MWorld::ToPlayerFaceDirection(const tw::Vector3& rDirection) const {
    const CharacterPlayer* player = CPlayer.Get();
    // The local rotation leaves out the turning of a parent, so the result is relative to whatever
    // the player is attached to.
    return player != nullptr ? player->GetTransform()->GetLocalRotation() * rDirection : rDirection;
}

void MWorld::SetControlShip(bool bControlShip) {
    InControlShip = bControlShip;
    RefreshControl();
}

void MWorld::SwitchControlShip() {
    InControlShip = !InControlShip;
    RefreshControl();
}

void MWorld::SwitchAllowControl() {
    AllowControl = !AllowControl;
    RefreshControl();
}

void MWorld::RefreshControl() {
    if (CharacterPlayer* player = CPlayer.Get())
        player->ResetMoveDirection();
}

void MWorld::DoBackHome() {
    CharacterPlayer* player = CPlayer.Get();
    if (player == nullptr || !CanUseBackHome())
        return;
    // Detached before the move, so that the former parent no longer carries the player along.
    // PlayerPosition follows at the next OnUpdate.
    player->SetParent(nullptr);
    player->GetTransform()->SetPosition(ShipPosition + tw::Vector3(0.0f, 6.0f, 0.0f));
}

void MWorld::PlayerResume() {
    if (DestructiblePlayerComponent* destructible = CPlayerDestructible.Get())
        destructible->Resume(1.0f);
    CharacterPlayer* player = CPlayer.Get();
    if (player == nullptr)
        return;
    player->GetTransform()->SetPosition(ShipPosition);
    // Written at once instead of waiting for OnUpdate, so that distance checks and item drops
    // later in this frame already use the new place.
    PlayerPosition = ShipPosition;
    if (MPlayer* module = MPlayer::Instance())
        module->DoClearHoldItem();
}

void MWorld::DoShipMoveDirection(float fKeepTime) {
    const CharacterPlayer* player = CPlayer.Get();
    ShipControl* ship = CShip.Get();
    if (player == nullptr || ship == nullptr)
        return;
    const tw::Transform* self = player->GetTransform();
    const IBuildingModel* building = IBuildingModel::Get();
    const auto cell = building != nullptr ? building->WorldPositionToGPosition(self->GetPosition())
                                          : std::nullopt;
    // Element 1 of the cell is its height index: -2 and 3 still push, -3 and 4 do not. Without a
    // building model there is no cell, and the stroke is refused as well.
    if (!cell || (*cell)[1] < -2 || (*cell)[1] > 3 || !player->InShip())
        return;
    ship->DoMoveDirection(self->Forward(), fKeepTime);
}

void MWorld::OnNewIslandSpawn(const std::string& rName) {
    // Only the latest name is remembered, so another type breaks the run: A, A, B counts 1, 2, 1,
    // and a further A starts at 1 again.
    if (rName == LastSpawnIslandName) {
        LastSpawnIslandNum += 1;
    } else {
        LastSpawnIslandName = rName;
        LastSpawnIslandNum = 1;
    }
    SetDirty();
}

bool MWorld::CheckIslandSpawnNum(const std::string& rName) const {
    GameSetting* setting = GameSetting::Instance();
    const int32_t most = setting ? setting->OneIslandTypeSpawnMax : 2;
    // Only asks and does not count; the count moves in OnNewIslandSpawn. With a maximum of 2,
    // after A, A this is true for A and false for B.
    return rName == LastSpawnIslandName && LastSpawnIslandNum >= most;
}

void MWorld::DoPause() {
    // A counter and not a flag, because panels can overlap: two open make 2, closing one leaves 1
    // and the game still paused, and closing the other lets it run.
    mPauseNum += 1;
    RefreshPauseState();
}

void MWorld::DoPauseResume() {
    // Held at 0, because a surplus resume would otherwise leave -1, and the next pause would only
    // bring it to 0 and not stop the clock.
    mPauseNum = std::max(mPauseNum - 1, 0);
    RefreshPauseState();
}

void MWorld::RefreshPauseState() {
    // Leaving the pause sets the scale to exactly 1, so a different scale set elsewhere does not
    // survive a pause.
    tw::Time::SetTimeScale(mPauseNum > 0 ? 0.0f : 1.0f);
}

void MWorld::PlayerPick(IPickableObject& rPickableObject, bool bForce) {
    MPlayer* player = MPlayer::Instance();
    if (player == nullptr) {
        tw::Log::Error("MWorld.PlayerPick: no player module");
        return;
    }
    // A reference into the object's own list, so every use of it has to come before the object is
    // freed or destroyed below.
    std::vector<Item>& items = rPickableObject.GetItemList();
    const std::vector<Item> overflow = player->CalcAddItemOverflowList(items);
    // A refusal returns before anything has changed: the object stays in the world and mLastTaken
    // is not set, which is how DoRecvPickRangeObject recognises it.
    if (!overflow.empty() && !bForce) {
        Tip(kPackFullTip);
        return;
    }
    GameSetting* setting = GameSetting::Instance();
    GameEvent* events = GameEvent::Instance();
    // The kind of object decides the experience and the statistic. Objects of other kinds, such as
    // dropped items, pass through without either.
    if (dynamic_cast<FloatingPrefab*>(&rPickableObject) != nullptr) {
        player->AddExp(setting ? setting->PE_RecvFloating : 0);
        if (events != nullptr)
            events->BroadcastStatFloatingRecv(items);
    } else if (dynamic_cast<IslandObjectPrefab*>(&rPickableObject) != nullptr ||
               dynamic_cast<CropsPrefab*>(&rPickableObject) != nullptr) {
        player->AddExp(setting ? setting->PE_RecvIslandObject : 0);
        if (events != nullptr)
            events->BroadcastStatIslandObjectRecv(items);
    }
    if (!items.empty() && overflow.empty())
        player->AddItem(items, false);
    // Set only past the refusal. The address serves for comparison alone, as the object may be
    // gone by the time it is read.
    mLastTaken = &rPickableObject;

    // The object gets its end-of-life call while it is still whole. After that a pooled one goes
    // back to its pool and another has its game object destroyed, so callers must not use it after
    // a successful pick-up.
    rPickableObject.OnDied();
    if (rPickableObject.AllocFromPool()) {
        PrefabMap::Instance()->TFree(&rPickableObject);
    } else if (tw::GameObject* go = rPickableObject.GO()) {
        tw::Object::Destroy(go);
    }
}

void MWorld::DoRecvPickRangeObject() {
    PhysicsPick* pick = mPhysicsPick.get();
    if (pick == nullptr || pick->PickedCount <= 0)
        return;
    IPickableObject* candidate = pick->Pop();
    if (candidate == nullptr)
        return;
    MPlayer* player = MPlayer::Instance();
    GameSetting* setting = GameSetting::Instance();
    // The bonus is settled before Recv, because a successful Recv may free the candidate and with
    // it the list and container examined here.
    std::optional<int32_t> bonusId;
    if (player != nullptr && player->IsSkillUnlock(static_cast<int32_t>(ESkillID::Collecting))) {
        auto* pooled = dynamic_cast<Skerrow::GameObjectPrefab*>(candidate);
        // A candidate that is not a pooled prefab has no container to ask about, and the null then
        // fails the class test.
        const auto* container =
            pooled != nullptr ? dynamic_cast<const tw::Reflected*>(pooled->Container()) : nullptr;
        const std::vector<Item>& items = candidate->GetItemList();
        // The random number is drawn last, only for a net with something in it. At a rate of 0.5
        // about every second such catch earns the bonus.
        if (IsOfClass(container, "Game.Tidewend.BuildingShoujiwang") && !items.empty() &&
            tw::Random::Value() <= (setting ? setting->ShoujiwangRate : 0.5f))
            bonusId = items.front().Id;
    }
    // Cleared first, so that an earlier pick-up of the same address, which a pool can hand out
    // again, is not mistaken for this one.
    mLastTaken = nullptr;
    candidate->Recv();
    // A refused pick-up has shown its tip and gives nothing more.
    const bool taken = mLastTaken == candidate;
    // Not kept past this point, since the object it names may already be back in its pool or
    // destroyed.
    mLastTaken = nullptr;
    if (!bonusId || !taken || player == nullptr)
        return;
    // One unit whatever the size of the catch: a first stack of 3 with id 7 yields a single extra
    // 7.
    std::vector<Item> unit{Item(*bonusId, 1)};
    // Checked anew after the catch went in, because the catch itself may have filled the last
    // space. Failing here costs only the bonus.
    if (!player->CalcAddItemOverflowList(unit).empty()) {
        Tip(kPackFullTip);
        return;
    }
    player->AddItem(unit, false);
}

void MWorld::GameEvent_OnDiscard(ItemSlot* rSlot, int32_t nNum) {
    if (rSlot == nullptr || nNum <= 0) {
        tw::Log::Warning("MWorld.GameEvent_OnDiscard: no slot or nothing discarded");
        return;
    }
    Item item(rSlot->ItemId, nNum);
    // Equipment keeps its level and affixes on the ground, in a copy of its own.
    if (rSlot->DyData)
        item.DyData = rSlot->DyData->Clone();
    DoSpawnItemFromPlayer({item});
}

void MWorld::DoSpawnItemFromPlayer(const std::vector<Item>& rItemList) {
    GameSetting* setting = GameSetting::Instance();
    const tw::Vector3 offset = setting ? setting->ItemSpawnOffset : tw::Vector3(0.0f, 2.0f, 0.0f);
    tw::Vector3 forward(0.0f, 0.0f, 1.0f);
    // The world rotation is used, so the turning of a ship under the player counts too. Without a
    // player the drop goes along +z from the last known position.
    if (const CharacterPlayer* player = CPlayer.Get())
        forward = player->GetTransform()->GetRotation() * forward;
    // With the fallback offset, a player at the origin facing +z drops at (0, 2, 2): two up and
    // two ahead.
    const tw::Vector3 place = PlayerPosition + offset + forward * 2.0f;
    for (const Item& item : rItemList)
        DoSpawnItem(place, tw::Vector3::Zero(), item.Clone());
}

void MWorld::DoSpawnItem(const tw::Vector3& rPosition, const tw::Vector3& rForce,
                         const Item& rItem) {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    // The row names the template to allocate, so an id that is not in the tables cannot be shown
    // and is dropped without a message.
    DataItem* row = tables ? tables->GetDataItemFromItemId(rItem.Id) : nullptr;
    if (row == nullptr)
        return;
    PrefabMap* map = PrefabMap::Instance();
    auto* item = map != nullptr ? map->TAlloc<ItemPrefab>(row->DropPrefab) : nullptr;
    if (item == nullptr)
        return;
    item->GetTransform()->SetPosition(rPosition);
    // Replaces the whole list, as a reused object may still hold the items of its previous use.
    item->ItemList = {rItem};
    if (auto* body = item->GetComponent<tw::Rigidbody>()) {
        // A body from the pool can still have the motion it was returned with, and the new force
        // would be added on top of it.
        body->SetVelocity(tw::Vector3::Zero());
        body->SetAngularVelocity(tw::Vector3::Zero());
        // The limit is on the squared length, so a force shorter than 0.00001 counts as none.
        if (rForce.SqrMagnitude() >= 1e-10f)
            body->AddForce(rForce);
    }
    // Comes last, so that the spawn code finds the place, the items and the motion already set.
    item->OnSpawn();
}

void MWorld::DoSpawnSpileItem(const tw::Vector3& rPosition, const tw::Vector3& rForce,
                              const std::vector<Item>& rItemList, bool bIsSingle, float fRange) {
    for (const Item& item : rItemList) {
        // A stack of 3 becomes three objects of one unit, or else one object holding 3. Single
        // units of a stack with a count of 0 or less give nothing, as the loop does not run.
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
            // Spread evenly over the top face: centre (0, 1, 0) and extents (2, 1, 3) give x from
            // -2 to 2, z from -3 to 3 and y fixed at 2.
            const float x = center.x + tw::Random::Range(-extents.x, extents.x);
            const float z = center.z + tw::Random::Range(-extents.z, extents.z);
            DoSpawnItem(tw::Vector3(x, center.y + extents.y, z), rForce, unit);
        }
    }
}

tw::Vector3 MWorld::RandomUpOffset(const tw::Vector3& rCenter, float fRange) {
    // A range of 0 puts everything exactly at the centre and draws no random numbers.
    if (fRange == 0.0f)
        return rCenter;
    const float x = tw::Random::Range(-fRange, fRange);
    // Starts at 0 so that loot does not begin below its source: centre (0, 1, 0) and range 2 give
    // y from 1 to 3, x and z from -2 to 2. The area is a square, so a corner lies farther out than
    // fRange.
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
    // Must precede StartAutoFree, which starts the timer. The value is written to the effect
    // itself, so it goes back to the pool with it.
    if (effect->LiveTime <= 0.0f)
        effect->LiveTime = 1.0f;
    effect->GetTransform()->SetPosition(rPosition);
    effect->StartAutoFree();
    return effect;
}

DestructibleAttackShapeComponent* MWorld::DoSpawnAttackShape(
    DestructibleComponent* rDestructible, const SpawnAttackShape& rSpawnAttackShape,
    int32_t nHitLayerMask) {
    // Also catches an attacker that was destroyed while someone still held its pointer, which a
    // plain null test would let through.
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
    // Mask and setup come before OnSpawn, so that the volume does not start with the values of its
    // previous use.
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
    // The swing belongs to the registered player's health component, so a player without one
    // cannot strike. Missing data or player is logged, while a missing volume just returns null.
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
    // All damage fields are written on each swing, because a pooled volume would otherwise hit
    // with the tool and damage of an earlier one. OnSpawn follows once they are complete.
    volume->DataTool = rDataTool;
    volume->MstHurtRate = fMstHurtRate;
    volume->LoggingHurt = nLoggingHurt;
    volume->MiningHurt = nMiningHurt;
    volume->OnSpawn();
    return volume;
}

}  // namespace Game::Tidewend
