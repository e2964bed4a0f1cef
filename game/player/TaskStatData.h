#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/player/ItemStat.h"
#include "game/player/KillMonsterStat.h"
#include "game/player/StoreMap.h"

namespace Skerrow {
class Module;
}

namespace Skerrow::WorldGenerator {
class IslandGeneratorSetting;
}  // namespace Skerrow::WorldGenerator

namespace Game::Tidewend {

using Skerrow::WorldGenerator::IslandGeneratorSetting;

class GameEvent;

// The saved counters of what the player has done, read by the tasks. Once initialised it
// counts the statistics events of the hub for as long as it lives.
class TaskStatData {
  public:
    StoreMap<ItemStat> IslandObjectRecvStat;
    StoreMap<ItemStat> IslandObjectRecvFoodStat;
    StoreMap<ItemStat> ItemRecvStat;
    StoreMap<ItemStat> FloatingStat;
    StoreMap<ItemStat> FellingStat;
    StoreMap<ItemStat> MiningStat;
    StoreMap<ItemStat> CraftItemStat;
    StoreMap<ItemStat> CraftEquipStat;
    StoreMap<ItemStat> ItemUseStat;
    StoreMap<ItemStat> EatFoodStat;
    StoreMap<KillMonsterStat> KillMstStat;
    int32_t OpenTreasureChestNum = 0;
    int32_t EquipMaxNum = 0;
    int32_t BuildingNum = 0;
    int32_t LandingGrasslandNum = 0;
    int32_t LandingDarkForestNum = 0;
    int32_t LandingSwampNum = 0;
    int32_t LandingSnowMountainNum = 0;
    int32_t LandingDesertNum = 0;

    TaskStatData() = default;
    // A copy takes the counters only: it has no owner and listens to nothing.
    TaskStatData(const TaskStatData& rOther) = default;
    TaskStatData& operator=(const TaskStatData& rOther) = default;
    ~TaskStatData();

    // Rebuilds the maps from the restored lists and starts counting for rOwnerModule.
    // Running it again moves the subscriptions, never doubles them.
    void Initialize(Skerrow::Module* rOwnerModule);
    // Marks the owner changed and tells the hub that a statistic changed.
    void SetDirty();

    int32_t GetIslandObjectRecvNum(int32_t nItemId) const;
    int32_t GetIslandObjectRecvFoodNum(int32_t nItemId) const;
    int32_t GetItemRecvNum(int32_t nItemId) const;
    int32_t GetFloatingNum(int32_t nItemId) const;
    int32_t GetFellingNum(int32_t nItemId) const;
    int32_t GetMiningNum(int32_t nItemId) const;
    int32_t GetCraftItemNum(int32_t nItemId) const;
    int32_t GetCraftEquipNum(int32_t nItemId) const;
    int32_t GetItemUseNum(int32_t nItemId) const;
    int32_t GetEatFoodNum(int32_t nItemId) const;
    int32_t GetKillMstNum(int32_t nMonsterId) const;

  private:
    // Who the counters belong to and which hub they listen to; never copied, so that a
    // copy does not claim another's subscriptions.
    class Link {
      public:
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
        Skerrow::Module* Owner = nullptr;
        tw::Ref<GameEvent> Events;
    };

    void Subscribe(GameEvent& rEvents);
    void Unsubscribe(GameEvent& rEvents);

    void OnStatAddItem(int32_t nItemId, int32_t nNum);
    void OnStatIslandObjectRecv(int32_t nItemId, int32_t nNum);
    void OnStatFloatingRecv(int32_t nItemId, int32_t nNum);
    void OnStatFelling(int32_t nItemId);
    void OnStatMining(int32_t nItemId);
    void OnStatCraftItem(int32_t nItemId, int32_t nNum);
    void OnStatUseItem(int32_t nItemId);
    void OnStatEatFood(int32_t nItemId);
    void OnStatKillMonster(int32_t nMonsterId);
    void OnStatOpenTreasureChest();
    void OnStatEquipMax(int32_t nNum);
    void OnStatBuildingShip();
    void OnStatLandingIsland(IslandGeneratorSetting* rSetting);

    Link mOwner;
};

}  // namespace Game::Tidewend
