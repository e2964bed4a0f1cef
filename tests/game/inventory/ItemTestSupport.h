/*
 * Replaces the surroundings of the item model, so that its tests run without a real player, sound
 * or data files. FakePlayer and ItemTestWorld register themselves as the current instances on
 * construction and withdraw on destruction, so one of each may live at a time. The player fake and
 * the recording sounds append to a CallLog owned by the test, which thus sees calls on different
 * objects in one sequence. A test adds rows, calls Start, builds slots with MakeSlots and can read
 * them back with Content.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "framework/core/Delegate.h"
#include "framework/core/Module.h"
#include "game/GameRegistration.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IPlayerModel.h"
#include "game/inventory/ItemSlot.h"
#include "game/inventory/ItemSlotExtension.h"
#include "game/items/Item.h"
#include "game/sound/IAudio.h"
#include "game/stats/PropertiesPlayer.h"

namespace Game::Tidewend::Testing {

// Everything a test of the item model writes what happened into, in order.
using CallLog = std::vector<std::string>;

// A sound entry that notes its playing.
class RecordingAudio : public IAudio {
  public:
    // rLog is borrowed and has to be alive whenever the entry is played.
    RecordingAudio(std::string rName, CallLog* rLog) : mName(std::move(rName)), mLog(rLog) {}
    tw::AudioClip* Clip() override { return nullptr; }
    void Play() override { mLog->push_back("sfx " + mName); }
    // The "sfx@" prefix tells a sound placed in the world from a plain Play. The position itself
    // is not noted.
    void PlayAtPoint(const tw::Vector3&) override { mLog->push_back("sfx@ " + mName); }

  private:
    std::string mName;
    CallLog* mLog;
};

// A module whose change mark a test can read and clear.
class TestModule : public Skerrow::Module {
  public:
    // True when it was marked changed since the last call.
    bool TakeDirty() {
        // Reading and resetting go together, so after one mark the first call returns true and the
        // next returns false.
        const bool dirty = mDirty;
        mDirty = false;
        return dirty;
    }
};

// The player module as the item model sees it, noting every call.
class FakePlayer : public IPlayerModel {
  public:
    explicit FakePlayer(CallLog* rLog) : mLog(rLog) { IPlayerModel::SetCurrent(this); }
    // Sets null and does not restore an earlier player, so a second fake inside the life of the
    // first would leave none current.
    ~FakePlayer() override { IPlayerModel::SetCurrent(nullptr); }
    FakePlayer(const FakePlayer&) = delete;
    FakePlayer& operator=(const FakePlayer&) = delete;

    // The player's own module, apart from the one a test gives its slots: a mark on one does not
    // show on the other.
    TestModule Module;
    PropertiesPlayer Properties;
    int32_t Health = 0;
    int32_t Perk = 0;
    std::vector<int32_t> UnlockCraftItems;
    // Both slot pointers are borrowed from a test's list and are not reset when that list goes, so
    // they must not be used past it.
    ItemSlot* HoldSlot = nullptr;
    ItemSlot* QuickCreating = nullptr;
    bool AllowEating = true;
    // Where AddItem puts items.
    ItemSlotList Slots;
    std::vector<std::string> Added;

    Skerrow::Module* GetModule() override { return &Module; }
    PropertiesPlayer* GetProperties() override { return &Properties; }
    int32_t GetHealth() const override { return Health; }
    void SetHealth(int32_t nHealth) override { Health = nHealth; }
    int32_t GetPlayerPerk() const override { return Perk; }
    void SetPlayerPerk(int32_t nPerk) override { Perk = nPerk; }
    std::vector<int32_t>& GetUnlockCraftItems() override { return UnlockCraftItems; }
    ItemSlot* GetHoldSlot() override { return HoldSlot; }
    // An empty list means no requirement and passes even with nothing held. Otherwise the held
    // slot must be non-empty and its id in the list: for {30001}, holding 30001 passes, while
    // 10001 or no slot fails.
    bool IsValidHoldItem(const std::vector<int32_t>& rRequireItems) const override {
        if (rRequireItems.empty())
            return true;
        return HoldSlot != nullptr && !HoldSlot->IsEmpty() &&
               std::find(rRequireItems.begin(), rRequireItems.end(), HoldSlot->ItemId) !=
                   rRequireItems.end();
    }
    void DoClearHoldItem() override {
        mLog->push_back("clearHold");
        HoldSlot = nullptr;
    }
    ItemSlot* GetQuickBuildingItemFromQuickCreating() override { return QuickCreating; }
    void SetQuickBuildingItemFromQuickCreating(ItemSlot* rSlot) override {
        mLog->push_back(rSlot ? "quickCreating set" : "quickCreating cleared");
        QuickCreating = rSlot;
    }
    // Noting the request is all that happens; neither a weight nor Properties is computed anew.
    void RefreshPlayerWeight() override { mLog->push_back("weight"); }
    void RefreshProperties() override { mLog->push_back("properties"); }
    ItemSlot* AddItem(Item& rItem, bool bSkipStat) override {
        // Noted before rItem is handed on, so the line shows id and count as requested. bSkipStat
        // has no effect beyond this note.
        Added.push_back(tw::Format("{0}x{1}{2}", rItem.Id, rItem.Count, bSkipStat ? " skip" : ""));
        // The caller gets null when the helper assigns no slot.
        ItemSlot* last = nullptr;
        ItemSlotExtension::AddItem(Slots, rItem, last);
        return last;
    }
    bool CanEatFood(ItemSlot&) override { return AllowEating; }
    void DoEatFood(ItemSlot& rSlot) override {
        // The id has to be read before AddCount, since taking the last piece empties the slot and
        // resets ItemId to 0.
        mLog->push_back("eat " + std::to_string(rSlot.ItemId));
        rSlot.AddCount(-1);
    }

  private:
    CallLog* mLog;
};

// The settings and the event hub as the tests' own objects, standing in as the
// instances while the world lives. Rows are added first, then Start() finishes the tables.
class ItemTestWorld {
  public:
    ItemTestWorld() {
        // The slots make their behaviours from the tools folder by class name.
        RegisterGameTypes();
        // The unique_ptrs own both objects; the global instances are references that do not keep
        // them alive. The data table is needed right away because Data() dereferences it
        // unchecked.
        mSetting = std::make_unique<GameSetting>();
        mSetting->DataTable = std::make_shared<GameData>();
        GameSetting::GInstance = tw::Ref<GameSetting>(mSetting.get());
        mEvent = std::make_unique<GameEvent>();
        GameEvent::GInstance = tw::Ref<GameEvent>(mEvent.get());
    }
    ~ItemTestWorld() {
        // The instances are emptied in the body, which runs before the members are destroyed, so
        // they do not refer to a dead object.
        GameSetting::GInstance = tw::Ref<GameSetting>();
        GameEvent::GInstance = tw::Ref<GameEvent>();
    }
    ItemTestWorld(const ItemTestWorld&) = delete;
    ItemTestWorld& operator=(const ItemTestWorld&) = delete;

    GameSetting& Setting() { return *mSetting; }
    GameData& Data() { return *mSetting->DataTable; }
    GameEvent& Events() { return *mEvent; }

    DataItem& AddItemRow(int32_t nId, EItemType eType, int32_t nStackMax, float fWeight = 0.0f,
                         std::string rBehaviorClass = {}) {
        DataItem row;
        row.Id = nId;
        // The texts derive from the id, so a test can spell out the expected line: 10001 gives
        // "物品10001".
        row.Name = "物品" + std::to_string(nId);
        row.Desc = "说明" + std::to_string(nId);
        row.Type = eType;
        row.StackMax = nStackMax;
        row.Weight = fWeight;
        row.BehaviorClass = std::move(rBehaviorClass);
        Data().ItemTable.push_back(row);
        // Through this reference a test sets fields that have no parameter. It should be used
        // before the next row is added, as growing the table may move its rows.
        return Data().ItemTable.back();
    }

    DataItemEquip& AddEquipRow(int32_t nId, EPropType ePropType, int32_t nLv, int32_t nAtk,
                               int32_t nHP, int32_t nDef, EEquipPair ePair = EEquipPair::Toukui) {
        DataItemEquip row;
        row.Id = nId;
        row.Name = "装备" + std::to_string(nId);
        row.PropType = ePropType;
        row.Lv = nLv;
        row.Atk = nAtk;
        row.HP = nHP;
        row.Def = nDef;
        row.Pair = ePair;
        Data().EquipTable.push_back(row);
        return Data().EquipTable.back();
    }

    // The defaults give a value range of 1 to 2, no level requirement and no limit on the target,
    // so a test about texts can stop after the class name.
    DataFX& AddFXRow(int32_t nId, std::string rName, std::string rDescFormat,
                     std::string rBehaviorClass, int32_t nV1Min = 1, int32_t nV1Max = 2,
                     EFXTarget eTarget = EFXTarget::All, int32_t nProbability = 1,
                     int32_t nRequireLv = 0) {
        DataFX row;
        row.Id = nId;
        row.Name = std::move(rName);
        row.DescFormat = std::move(rDescFormat);
        row.BehaviorClass = std::move(rBehaviorClass);
        row.V1Min = nV1Min;
        row.V1Max = nV1Max;
        row.Target = eTarget;
        row.Probability = nProbability;
        row.RequireLv = nRequireLv;
        Data().FXTable.push_back(row);
        return Data().FXTable.back();
    }

    // Finishes the settings as loading would; rows must not be added afterwards.
    void Start() { mSetting->Initialize(); }

    // Sound entries that note their playing in rLog.
    void RecordSounds(CallLog* rLog) {
        // Entries other than these four are left as the settings have them. The log passed in is
        // shared by them, so their sounds appear in playing order.
        SfxSetting& sfx = mSetting->Sfx;
        sfx.ItemMove = std::make_shared<RecordingAudio>("ItemMove", rLog);
        sfx.ItemDrop = std::make_shared<RecordingAudio>("ItemDrop", rLog);
        sfx.Eating = std::make_shared<RecordingAudio>("Eating", rLog);
        sfx.Hit = std::make_shared<RecordingAudio>("Hit", rLog);
    }

  private:
    std::unique_ptr<GameSetting> mSetting;
    std::unique_ptr<GameEvent> mEvent;
};

// Slots with the given (id, count) pairs; id 0 for an empty slot.
inline ItemSlotList MakeSlots(std::initializer_list<std::pair<int32_t, int32_t>> rContent,
                              Skerrow::Module* rModule = nullptr,
                              EItemSlotType eType = EItemSlotType::Pocket) {
    ItemSlotList slots;
    for (const auto& [id, count] : rContent) {
        auto slot = std::make_shared<ItemSlot>();
        // Written straight into the fields instead of through Fill, so ids without a row and
        // counts above StackMax can be set up.
        slot->ItemId = id;
        // An id of 0 forces the count to 0, whatever the pair says, so an empty slot cannot carry
        // a leftover count.
        slot->Count = id > 0 ? count : 0;
        slots.push_back(slot);
    }
    // Called once the list is complete, because a slot's index is its position in the list. Type
    // and module are handed over here too; without a module there is no change mark to test.
    ItemSlotExtension::InitializeSlot(slots, eType, rModule);
    return slots;
}

// "id x count" of every slot, "-" for an empty one.
inline std::vector<std::string> Content(const ItemSlotList& rSlots) {
    std::vector<std::string> out;
    for (const auto& slot : rSlots) {
        out.push_back(slot->IsEmpty() ? std::string("-")
                                      : tw::Format("{0}x{1}", slot->ItemId, slot->Count));
    }
    return out;
}

}  // namespace Game::Tidewend::Testing
