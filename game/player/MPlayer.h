#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/TModule.h"
#include "game/data/EEquipPair.h"
#include "game/data/EItemType.h"
#include "game/hub/IPlayerModel.h"
#include "game/inventory/ItemSlot.h"
#include "game/items/Item.h"
#include "game/player/EQualityType.h"
#include "game/player/Food.h"
#include "game/player/PlayerPerkState.h"
#include "game/player/TaskStatData.h"
#include "game/player/TaskState.h"
#include "game/stats/PropertiesPlayer.h"

namespace tw {
class TypeInfo;
}

namespace Game::Tidewend {

class DataPlayerLevel;
class DataPlayerPerk;
class DestructibleComponent;
struct Hurt;
class ItemDropGenerator;

// The persistent module of the player: the equipment, pocket and quick slot lists, the
// held slot, the item and recipe unlocks, the computed properties, the carried weight,
// health, the eaten foods and the graphics quality, with the level, perk and task state
// kept alongside. Gameplay and the panels call it directly; what the interface must
// learn goes out through the event hub.
class MPlayer : public Skerrow::TModule<MPlayer>, public IPlayerModel {
  public:
    // Where the first start puts the chosen building piece.
    static constexpr int32_t kDefaultBuildingItem = 40001;
    static constexpr int32_t kStarterItems[] = {30001, 30002};

    std::vector<int32_t> UnlockItems;
    std::vector<int32_t> UnlockCraftItems;
    int32_t SelectBuildingItem = kDefaultBuildingItem;
    // Chosen through quick crafting; wins over SelectBuildingItem while above 0.
    int32_t QuickBuildingItem = 0;
    std::shared_ptr<ItemSlot> QuickBuildingItemFromQuickCreating;
    int32_t Health = 0;
    float Weight = 0.0f;
    // One record for the whole run, shared with the player's health component.
    std::shared_ptr<PropertiesPlayer> Properties;
    std::shared_ptr<ItemDropGenerator> DropItem;
    int32_t GuideStep = 0;
    bool GuideFirstCraft = false;
    bool FirstRunGame = true;
    EQualityType Quality = EQualityType::Medium;
    ItemSlotList EquipSlotList;
    ItemSlotList PocketSlotList;
    ItemSlotList QuickSlotList;
    // Always one of the player's slots, or none. Held here as well, so that a slot taken
    // out of its list while it is switched out lives until the switch is over.
    std::shared_ptr<ItemSlot> HoldSlot;
    // Oldest first, at most kMaxEatFood.
    std::vector<Food> EatFoodList;

  private:
    float mLastUpdateFoodTime = 0.0f;

  public:
    int32_t PlayerLevelStore = 1;
    int32_t PlayerExpStore = 0;
    int32_t PlayerPerkStore = 0;
    std::vector<std::shared_ptr<PlayerPerkState>> PlayerPerkList;
    // Absent until the level set-up first makes it.
    std::shared_ptr<PropertiesPlayer> PlayerPerkProp;
    DataPlayerLevel* DataPLNext = nullptr;
    DataPlayerLevel* DataPLCurrent = nullptr;

  private:
    std::unordered_map<int32_t, std::shared_ptr<PlayerPerkState>> mPlayerPerkMap;

  public:
    std::vector<int32_t> SkillList;
    // Absent until the task set-up first makes it.
    std::shared_ptr<Game::Tidewend::TaskStatData> TaskStatData;
    std::vector<int32_t> TaskCompletedGroup;
    std::vector<std::shared_ptr<TaskState>> TaskStateList;
    std::vector<std::shared_ptr<TaskState>> TaskCurrentList;
    std::shared_ptr<TaskState> TaskFocus;
    bool TaskCanRecv = false;

  private:
    bool mTaskListDirty = false;
    float mTaskLastUpdateTime = 0.0f;
    std::unordered_map<int32_t, std::shared_ptr<TaskState>> mTaskStateMap;
    std::vector<int32_t> mTaskGroupList;
    std::vector<int32_t> mTaskGroupIncompletedList;
    std::vector<int32_t> mTaskUnlockGroupList;

  public:
    static constexpr size_t kMaxEatFood = 3;

    MPlayer();
    ~MPlayer() override;

    // Life cycle: the base restores the save and runs OnInitializePost, then the set-up.
    void Initialize() override;
    void OnUpdate() override;
    void OnInitializePost() override;

    // Inventory. Adding consumes the item (see ItemSlotExtension::AddItem); a rest that
    // fits nowhere is lost, so callers test the overflow first.
    ItemSlot* AddItem(Item& rItem, bool bSkipStat) override;
    void AddItem(std::vector<Item>& rItemList, bool bSkipStat);
    // The checks run the add itself on counts of the two lists, so they foresee exactly
    // what it would leave; an id without a row fits nowhere.
    int32_t CalcAddItemOverflowCount(int32_t nItemId, int32_t nCount) const;
    int32_t CalcAddItemOverflowCount(const Item& rItem) const;
    // What each entry of the list would leave, in list order, as a new list; the argument
    // is unchanged.
    std::vector<Item> CalcAddItemOverflowList(const std::vector<Item>& rItemList) const;
    // The quick or the pocket list holds the id.
    bool IsContain(int32_t nItemId) const;
    bool IsContain(const std::vector<Item>& rItemList) const;
    bool IsContainCount(const std::vector<Item>& rMergedList, bool isContainEquip) const;
    int32_t GetItemCount(int32_t nItemId, bool isContainEquip) const;
    // Pays a recipe or a building cost: all of it, or nothing and false.
    bool RemoveItem(const std::vector<Item>& rItemList, bool isContainEquip);
    // Gives back a quick-crafted piece that was not placed; its slot leaves the pocket.
    bool BreakUpCraftItem(ItemSlot* rSlot);
    ItemSlot* GetEquip(EEquipPair nPair) const;
    void DoUseItem(ItemSlot* rSlot);
    void DoDiscardItem(ItemSlot* rSlot, int32_t nNum);
    void DoSplitItem(ItemSlot* rSlot, int32_t nNum);

    // The held item.
    void DoSelectQuickItem(int32_t nSlotIndex);
    void DoSelectItem(ItemSlot* rSlot);
    void DoClearHoldItem() override;
    void HoldSlot_OnSlotEmptyPrev(ItemSlot* rSlot);
    // Tools a target requires: none required, or the held item is one of them.
    bool IsValidHoldItem(const std::vector<int32_t>& rRequireItems) const override;

    // Unlocks and the red dots of the main screen.
    bool ItemIsNew(int32_t nItemId) const;
    void OnAddItem_CheckCraftList(const Item& rItem);
    void DoAddUnlockCraftItem(int32_t nItemId, bool bTipUnlock);
    bool ItemCraftTypeContainNew(int32_t nItemCraftType);
    bool ItemCraftTypeCanBuildingItem(int32_t nItemCraftType, EItemType nItemType);
    bool ItemCraftContainNew();
    bool ItemCraftCanCraftBuildingItem();

    int32_t CurrentBuildingItem() const;
    void SetCurrentBuildingItem(int32_t nItemId) { SelectBuildingItem = nItemId; }

    // Carried weight.
    bool IsFullWeight() const;
    float GetPlayerWeight() const;
    void RefreshPlayerWeight() override;

    // Properties: the settings' defaults, the perk bonuses, the equipment with its
    // modifiers, the active foods and the held item.
    void RefreshProperties() override;
    // Adds the slot's equipment to the properties; the level it adds to the level sum.
    int32_t AddSlotProperties(ItemSlot& rSlot);
    // The pocket or quick slot of that item type with the highest level, or none.
    ItemSlot* GetHightLvSlotFromItemType(EItemType nType) const;

    // Food.
    bool CanEatFood(ItemSlot& rSlot) override;
    Food* GetEatFood(int32_t nItemId);
    void DoEatFood(ItemSlot& rSlot) override;
    void UpdateFood();
    void InitializeFood() { mLastUpdateFoodTime = 0.0f; }

    // Graphics quality.
    void SetQuality(EQualityType nType);
    void UpdateQuality();
    void AutoQuality();
    // The choice for a device: Medium except on Apple devices, where the model decides;
    // an Apple model that names neither phone nor tablet keeps rCurrent.
    static EQualityType AutoQualityFor(bool bIsIOS, std::string_view rDeviceModel,
                                       EQualityType rCurrent);

    // Level, experience and unspent perk points, kept in their stores.
    int32_t PlayerLevel() const { return PlayerLevelStore; }
    void SetPlayerLevel(int32_t nLevel) { PlayerLevelStore = nLevel; }
    int32_t PlayerExp() const { return PlayerExpStore; }
    void SetPlayerExp(int32_t nExp) { PlayerExpStore = nExp; }
    int32_t PlayerPerk() const { return PlayerPerkStore; }
    void SetPlayerPerk(int32_t nPerk) override { PlayerPerkStore = nPerk; }

    // Experience within the level; reaching the level's threshold raises the level by
    // one, carries the surplus over and grants the level's perk points. The last level
    // of the table takes no experience.
    void AddExp(int32_t nExp);
    // A negative number spends points.
    void AddPerk(int32_t nNum);
    // The level rows of the current and the next level.
    void RefreshPLData();
    bool CanLevelUp() const { return DataPLNext != nullptr; }

    // The share of the level's threshold gathered; 1 at the last level of the table and
    // whenever the level's row cannot be read.
    float PlayerExpRate() const;

    // Perks. A perk id without a row is reported as an error and answers false.
    bool PlayerPerkIsCompleted(int32_t nPerkId);
    // May be unlocked now; an ad-only perk needs no points for it.
    bool PlayerPerkCanNextUnlock(int32_t nPerkId);
    // As above, and the points are there, for ad-only perks too.
    bool PlayerPerkCanUnlock(int32_t nPerkId);
    // The perk button's red dot: some perk bought with points can be unlocked now.
    bool PlayerPerkNewFlag();
    // The perk panel's unlock request, with points or, for an ad-only perk, with a
    // rewarded video; every refusal is a tip.
    void PlayerPerkUnlock(int32_t nPerkId);
    // Applies the perk's behaviour once.
    void DoReflectUse(const DataPlayerPerk& rDataPP);
    // The perk's state, made and kept when it has none yet.
    PlayerPerkState* RecvPlayerPerkState(int32_t nPerkId);

    // Skills (ESkillID). The caller of AddSkill marks the module changed.
    bool IsSkillUnlock(int32_t rSkillId) const;
    void AddSkill(int32_t rSkillId);

    // Every hit the player lands on a tree, a rock or a monster gives experience.
    void GameEvent_OnHited(DestructibleComponent* rAttack, DestructibleComponent* rHited,
                           const Hurt& rHurt);

    // Tasks. A statistics change refreshes the list once TaskUpdateDelay seconds of game
    // time have passed since the last refresh.
    void Instance_OnStatChanged();
    void RefreshTaskCurrentList();
    // The task's state, made and kept when it has none yet.
    std::shared_ptr<TaskState> RecvTaskStateFromId(int32_t nTaskId);
    // The claim button of a listed task.
    void DoTaskRecv(TaskState* rTaskState);

    // The level and perk set-up and the task set-up and refresh, at their places in the
    // start-up and the frame; the progression code gives them their work.
    void InitializePlayerLevel();
    void InitializeTask();
    void UpdateTask();

    // What slots, loot and behaviours ask of the player.
    Skerrow::Module* GetModule() override { return this; }
    PropertiesPlayer* GetProperties() override { return Properties.get(); }
    int32_t GetHealth() const override { return Health; }
    void SetHealth(int32_t nHealth) override { Health = nHealth; }
    int32_t GetPlayerPerk() const override { return PlayerPerkStore; }
    std::vector<int32_t>& GetUnlockCraftItems() override { return UnlockCraftItems; }
    ItemSlot* GetHoldSlot() override { return HoldSlot.get(); }
    ItemSlot* GetQuickBuildingItemFromQuickCreating() override {
        return QuickBuildingItemFromQuickCreating.get();
    }
    void SetQuickBuildingItemFromQuickCreating(ItemSlot* rSlot) override;

    // The owning pointer of one of the player's slots, or none.
    std::shared_ptr<ItemSlot> FindSlot(const ItemSlot* rSlot) const;

  private:
    // Grows a list with empty slots to nSize; longer lists stay as they are.
    static void GrowSlotList(ItemSlotList& rList, size_t nSize);
    void RegisterDebugCommands();
    // The perk's behaviour class; reported when it has none.
    const tw::TypeInfo* ResolvePerkBehavior(const DataPlayerPerk& rDataPP) const;
    // Ends the hub subscriptions of the level and task set-up.
    void ReleaseProgress();
    void AddStarterItems();

    // The last slot a break-up took out of the pocket list, alive while its own hooks
    // may still run.
    std::shared_ptr<ItemSlot> mLastBrokenUpSlot;
};

}  // namespace Game::Tidewend
