/*
 * Counts what the player does, from hub events into per-id maps and plain counters, and answers
 * the tasks' questions about them. Initialize must run first: it rebuilds the map lookups and then
 * subscribes the handlers to the current hub. Each handler updates its counters and ends in
 * SetDirty, which marks the owning module changed and broadcasts the change. The readers go back
 * to the same maps without altering them. The link in mOwner remembers which hub was subscribed
 * to, so that exactly that one is unsubscribed later.
 */
#include "game/player/TaskStatData.h"

#include <algorithm>

#include "framework/core/Delegate.h"
#include "framework/core/Module.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/player/StoreMapItemStatExtension.h"

namespace Game::Tidewend {

namespace {

using Stat = StoreMapItemStatExtension;

// Walks from the settings to the tables to the item's row, and gives null as soon as one step is
// absent. The pointer leads into the row itself, so it lasts no longer than the row.
EItemType* ItemTypeOf(int32_t nItemId) {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    DataItem* row = tables ? tables->GetDataItemFromItemId(nItemId) : nullptr;
    return row ? &row->Type : nullptr;
}

// An item without a row matches no type. Its event still counts in the general map, but not in the
// food or equipment map.
bool IsItemType(int32_t nItemId, EItemType eType) {
    const EItemType* type = ItemTypeOf(nItemId);
    return type != nullptr && *type == eType;
}

// Builds a fresh delegate on each call, so unsubscribing depends on two delegates of the same
// object and method comparing equal.
template <class... Args>
void Bind(GameEvent::TEvent<Args...>& rEvent, TaskStatData* rSelf,
          void (TaskStatData::*rHandler)(Args...), bool bSubscribe) {
    Skerrow::Delegate<void(Args...)> handler(rSelf, rHandler);
    if (bSubscribe)
        rEvent.Subscribe(handler);
    else
        rEvent.Unsubscribe(handler);
}

}  // namespace

// The handlers are bound to this object, so the hub must drop them before it goes; otherwise the
// next event would call into a destroyed object. A copy that was never initialised has an empty
// link and nothing to undo.
TaskStatData::~TaskStatData() {
    if (GameEvent* events = mOwner.Events.Get())
        Unsubscribe(*events);
}

void TaskStatData::Initialize(Skerrow::Module* rOwnerModule) {
    mOwner.Owner = rOwnerModule;
    // The lookups must be rebuilt before events can arrive. Suppose the list holds id 7 with 3 and
    // the lookup is still empty: counting one more would add a second entry for 7, and a read of 7
    // would give 1 instead of 4.
    IslandObjectRecvStat.Initialize();
    IslandObjectRecvFoodStat.Initialize();
    ItemRecvStat.Initialize();
    FloatingStat.Initialize();
    FellingStat.Initialize();
    MiningStat.Initialize();
    CraftItemStat.Initialize();
    CraftEquipStat.Initialize();
    ItemUseStat.Initialize();
    EatFoodStat.Initialize();
    KillMstStat.Initialize();

    // Uses the remembered hub, not the current instance, because the two may differ when
    // Initialize runs again.
    if (GameEvent* previous = mOwner.Events.Get())
        Unsubscribe(*previous);
    // Cleared before the lookup of the current hub, so that with no hub the link stays empty and
    // nothing is unsubscribed later.
    mOwner.Events = tw::Ref<GameEvent>();
    if (GameEvent* events = GameEvent::Instance()) {
        Subscribe(*events);
        mOwner.Events = tw::Ref<GameEvent>(events);
    }
}

// Both halves are optional: before Initialize, or on a copy, there is neither owner nor hub and
// the call does nothing.
void TaskStatData::SetDirty() {
    if (mOwner.Owner != nullptr)
        mOwner.Owner->SetDirty();
    if (GameEvent* events = mOwner.Events.Get())
        events->BroadcastStatChanged();
}

// Subscribe and Unsubscribe name the same handlers, so that the one undoes the other.
void TaskStatData::Subscribe(GameEvent& rEvents) {
    Bind(rEvents.OnStatAddItem, this, &TaskStatData::OnStatAddItem, true);
    Bind(rEvents.OnStatIslandObjectRecv, this, &TaskStatData::OnStatIslandObjectRecv, true);
    Bind(rEvents.OnStatFloatingRecv, this, &TaskStatData::OnStatFloatingRecv, true);
    Bind(rEvents.OnStatFelling, this, &TaskStatData::OnStatFelling, true);
    Bind(rEvents.OnStatMining, this, &TaskStatData::OnStatMining, true);
    Bind(rEvents.OnStatCraftItem, this, &TaskStatData::OnStatCraftItem, true);
    Bind(rEvents.OnStatUseItem, this, &TaskStatData::OnStatUseItem, true);
    Bind(rEvents.OnStatEatFood, this, &TaskStatData::OnStatEatFood, true);
    Bind(rEvents.OnStatKillMosnter, this, &TaskStatData::OnStatKillMonster, true);
    Bind(rEvents.OnStatOpenTreasureChest, this, &TaskStatData::OnStatOpenTreasureChest, true);
    Bind(rEvents.OnStatEquipMax, this, &TaskStatData::OnStatEquipMax, true);
    Bind(rEvents.OnStatBuildingShip, this, &TaskStatData::OnStatBuildingShip, true);
    Bind(rEvents.OnStatLandingIsland, this, &TaskStatData::OnStatLandingIsland, true);
}

void TaskStatData::Unsubscribe(GameEvent& rEvents) {
    Bind(rEvents.OnStatAddItem, this, &TaskStatData::OnStatAddItem, false);
    Bind(rEvents.OnStatIslandObjectRecv, this, &TaskStatData::OnStatIslandObjectRecv, false);
    Bind(rEvents.OnStatFloatingRecv, this, &TaskStatData::OnStatFloatingRecv, false);
    Bind(rEvents.OnStatFelling, this, &TaskStatData::OnStatFelling, false);
    Bind(rEvents.OnStatMining, this, &TaskStatData::OnStatMining, false);
    Bind(rEvents.OnStatCraftItem, this, &TaskStatData::OnStatCraftItem, false);
    Bind(rEvents.OnStatUseItem, this, &TaskStatData::OnStatUseItem, false);
    Bind(rEvents.OnStatEatFood, this, &TaskStatData::OnStatEatFood, false);
    Bind(rEvents.OnStatKillMosnter, this, &TaskStatData::OnStatKillMonster, false);
    Bind(rEvents.OnStatOpenTreasureChest, this, &TaskStatData::OnStatOpenTreasureChest, false);
    Bind(rEvents.OnStatEquipMax, this, &TaskStatData::OnStatEquipMax, false);
    Bind(rEvents.OnStatBuildingShip, this, &TaskStatData::OnStatBuildingShip, false);
    Bind(rEvents.OnStatLandingIsland, this, &TaskStatData::OnStatLandingIsland, false);
}

// ---- Counting ----

void TaskStatData::OnStatAddItem(int32_t nItemId, int32_t nNum) {
    // The first event for an id creates its entry and later ones add to it: 5 and then 3 leave one
    // entry of 8. Counting comes before SetDirty, so a listener to the broadcast reads the new
    // total.
    Stat::AddNum(ItemRecvStat, nItemId, nNum);
    SetDirty();
}

void TaskStatData::OnStatIslandObjectRecv(int32_t nItemId, int32_t nNum) {
    Stat::AddNum(IslandObjectRecvStat, nItemId, nNum);
    // Food goes into both maps, which lets a task ask for the sum of all food without sorting
    // items by type at reading time.
    if (IsItemType(nItemId, EItemType::Food))
        Stat::AddNum(IslandObjectRecvFoodStat, nItemId, nNum);
    SetDirty();
}

void TaskStatData::OnStatFloatingRecv(int32_t nItemId, int32_t nNum) {
    Stat::AddNum(FloatingStat, nItemId, nNum);
    SetDirty();
}

void TaskStatData::OnStatFelling(int32_t nItemId) {
    // The event carries no amount, so each one counts as 1.
    Stat::AddNum(FellingStat, nItemId, 1);
    SetDirty();
}

void TaskStatData::OnStatMining(int32_t nItemId) {
    Stat::AddNum(MiningStat, nItemId, 1);
    SetDirty();
}

void TaskStatData::OnStatCraftItem(int32_t nItemId, int32_t nNum) {
    Stat::AddNum(CraftItemStat, nItemId, nNum);
    // Crafted equipment counts twice over, in the general map and in its own: two swords raise
    // both entries by 2.
    if (IsItemType(nItemId, EItemType::Equip))
        Stat::AddNum(CraftEquipStat, nItemId, nNum);
    SetDirty();
}

void TaskStatData::OnStatUseItem(int32_t nItemId) {
    Stat::AddNum(ItemUseStat, nItemId, 1);
    SetDirty();
}

void TaskStatData::OnStatEatFood(int32_t nItemId) {
    Stat::AddNum(EatFoodStat, nItemId, 1);
    SetDirty();
}

void TaskStatData::OnStatKillMonster(int32_t nMonsterId) {
    Stat::AddNum(KillMstStat, nMonsterId, 1);
    SetDirty();
}

void TaskStatData::OnStatOpenTreasureChest() {
    OpenTreasureChestNum = StatMath::Add(OpenTreasureChestNum, 1);
    SetDirty();
}

void TaskStatData::OnStatEquipMax(int32_t nNum) {
    // Keeps the highest value reported, not a sum: 3, 5 and then 2 leave 5. The change is
    // announced even when the maximum stays.
    EquipMaxNum = std::max(EquipMaxNum, nNum);
    SetDirty();
}

void TaskStatData::OnStatBuildingShip() {
    BuildingNum = StatMath::Add(BuildingNum, 1);
    SetDirty();
}

void TaskStatData::OnStatLandingIsland(IslandGeneratorSetting* rSetting) {
    if (rSetting == nullptr)
        return;
    // Points at the counter of the island's type. A type without a case leaves it null, so nothing
    // is counted, though SetDirty still runs.
    int32_t* counter = nullptr;
    switch (rSetting->IslandType) {
        case EIslandType::Grassland:
            counter = &LandingGrasslandNum;
            break;
        case EIslandType::DarkForest:
            counter = &LandingDarkForestNum;
            break;
        case EIslandType::Swamp:
            counter = &LandingSwampNum;
            break;
        case EIslandType::SnowMountain:
            counter = &LandingSnowMountainNum;
            break;
        case EIslandType::Desert:
            counter = &LandingDesertNum;
            break;
    }
    if (counter != nullptr)
        *counter = StatMath::Add(*counter, 1);
    SetDirty();
}

// ---- Readers ----

int32_t TaskStatData::GetIslandObjectRecvNum(int32_t nItemId) const {
    // All the readers below follow GetNum: with 3 for id 7 and 2 for id 9, asking for 7 gives 3,
    // an unknown id gives 0, and kAllId (-1) gives the sum, 5.
    return Stat::GetNum(IslandObjectRecvStat, nItemId);
}
int32_t TaskStatData::GetIslandObjectRecvFoodNum(int32_t nItemId) const {
    return Stat::GetNum(IslandObjectRecvFoodStat, nItemId);
}
int32_t TaskStatData::GetItemRecvNum(int32_t nItemId) const {
    return Stat::GetNum(ItemRecvStat, nItemId);
}
int32_t TaskStatData::GetFloatingNum(int32_t nItemId) const {
    return Stat::GetNum(FloatingStat, nItemId);
}
int32_t TaskStatData::GetFellingNum(int32_t nItemId) const {
    return Stat::GetNum(FellingStat, nItemId);
}
int32_t TaskStatData::GetMiningNum(int32_t nItemId) const {
    return Stat::GetNum(MiningStat, nItemId);
}
int32_t TaskStatData::GetCraftItemNum(int32_t nItemId) const {
    return Stat::GetNum(CraftItemStat, nItemId);
}
int32_t TaskStatData::GetCraftEquipNum(int32_t nItemId) const {
    return Stat::GetNum(CraftEquipStat, nItemId);
}
int32_t TaskStatData::GetItemUseNum(int32_t nItemId) const {
    return Stat::GetNum(ItemUseStat, nItemId);
}
int32_t TaskStatData::GetEatFoodNum(int32_t nItemId) const {
    return Stat::GetNum(EatFoodStat, nItemId);
}
// Keyed by monster id, unlike the item maps above.
int32_t TaskStatData::GetKillMstNum(int32_t nMonsterId) const {
    return Stat::GetNum(KillMstStat, nMonsterId);
}

}  // namespace Game::Tidewend
