// The player module's inventory: adding, checking room, removing, splitting, holding.

#include "game/player/MPlayer.h"

#include <algorithm>
#include <functional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Time.h"
#include "framework/core/Delegate.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/debug/Debugger.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IBuildingModel.h"
#include "game/hub/IWorldModel.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/inventory/ItemBehaviorUse.h"
#include "game/inventory/ItemSlotExtension.h"
#include "game/items/ItemExtension.h"
#include "game/loot/ItemDropGenerator.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

namespace {

GameSetting* Settings() {
    return GameSetting::Instance();
}

GameEvent* Events() {
    return GameEvent::Instance();
}

void PlaySfx(std::shared_ptr<IAudio> SfxSetting::*entry) {
    GameSetting* setting = Settings();
    if (setting == nullptr)
        return;
    if (const std::shared_ptr<IAudio>& audio = setting->Sfx.*entry)
        audio->Play();
}

bool Contains(const std::vector<int32_t>& rList, int32_t nValue) {
    return std::find(rList.begin(), rList.end(), nValue) != rList.end();
}

// The list form of an add merges by id and carries no dynamic data.
std::vector<Item> MergeById(const std::vector<Item>& rItemList) {
    std::vector<Item> merged;
    for (const Item& item : rItemList)
        ItemExtension::AddItem(merged, item);
    return merged;
}

DataItem* ItemRow(int32_t nItemId) {
    GameData* tables = GameSetting::Tables();
    return tables && nItemId > 0 ? tables->GetDataItemFromItemId(nItemId) : nullptr;
}

// The one order of the player's add, walked by the add and by its checks alike: items,
// food and tools go to the quick list first, everything else to the pocket first, and a
// rest goes on to the other list. add(list) adds the rest of the item and returns the new
// rest.
template <class TList, class TAdd>
int32_t AddInPlayerOrder(const DataItem& rRow, TList& rQuick, TList& rPocket, TAdd add) {
    const bool quickFirst = rRow.Type == EItemType::Item || rRow.Type == EItemType::Food ||
                            rRow.Type == EItemType::Tool;
    const int32_t rest = add(quickFirst ? rQuick : rPocket);
    return rest > 0 ? add(quickFirst ? rPocket : rQuick) : rest;
}

using SlotCountList = ItemSlotExtension::SlotCountList;

// The player's add of rItem run on counts; returns the rest, which rItem keeps as well.
int32_t AddToCounts(SlotCountList& rQuick, SlotCountList& rPocket, Item& rItem) {
    DataItem* row = ItemRow(rItem.Id);
    if (row == nullptr)
        return rItem.Count;
    return AddInPlayerOrder(*row, rQuick, rPocket, [&rItem](SlotCountList& rList) {
        return ItemSlotExtension::AddItem(rList, rItem);
    });
}

// The list form of the add, item by item in list order, run on counts: what each item
// leaves, in list order, without the items that land whole.
std::vector<Item> OverflowOfAdd(SlotCountList rQuick, SlotCountList rPocket,
                                const std::vector<Item>& rItemList) {
    std::vector<Item> rest = ItemExtension::Clone(rItemList);
    for (Item& item : rest)
        AddToCounts(rQuick, rPocket, item);
    std::erase_if(rest, [](const Item& rItem) { return rItem.Count <= 0; });
    return rest;
}

Skerrow::Delegate<void(ItemSlot*)> HoldSlotHandler(MPlayer* rPlayer) {
    return Skerrow::Delegate<void(ItemSlot*)>(rPlayer, &MPlayer::HoldSlot_OnSlotEmptyPrev);
}

}  // namespace

ItemSlot* MPlayer::AddItem(Item& rItem, bool bSkipStat) {
    const int32_t id = rItem.Id;
    const int32_t count = rItem.Count;
    DataItem* row = ItemRow(id);
    if (row == nullptr)
        return nullptr;

    ItemSlot* lastSlot = nullptr;
    AddInPlayerOrder(*row, QuickSlotList, PocketSlotList, [&](ItemSlotList& rList) {
        ItemSlot* slot = nullptr;
        const int32_t rest = ItemSlotExtension::AddItem(rList, rItem, slot);
        if (slot != nullptr)
            lastSlot = slot;
        return rest;
    });

    SetDirty();
    OnAddItem_CheckCraftList(rItem);
    if (GameEvent* events = Events()) {
        events->BroadcastAddItem(id, count);
        if (!bSkipStat)
            events->BroadcastStatAddItem(id, count);
    }
    PlaySfx(&SfxSetting::ItemPickup);
    return lastSlot;
}

void MPlayer::AddItem(std::vector<Item>& rItemList, bool bSkipStat) {
    for (Item& item : rItemList)
        AddItem(item, bSkipStat);
}

int32_t MPlayer::CalcAddItemOverflowCount(int32_t nItemId, int32_t nCount) const {
    SlotCountList quick = ItemSlotExtension::ToCounts(QuickSlotList);
    SlotCountList pocket = ItemSlotExtension::ToCounts(PocketSlotList);
    Item item(nItemId, nCount);
    return AddToCounts(quick, pocket, item);
}

int32_t MPlayer::CalcAddItemOverflowCount(const Item& rItem) const {
    return CalcAddItemOverflowCount(rItem.Id, rItem.Count);
}

std::vector<Item> MPlayer::CalcAddItemOverflowList(const std::vector<Item>& rItemList) const {
    return OverflowOfAdd(ItemSlotExtension::ToCounts(QuickSlotList),
                         ItemSlotExtension::ToCounts(PocketSlotList), rItemList);
}

bool MPlayer::IsContain(int32_t nItemId) const {
    return ItemSlotExtension::IsContainItemId(QuickSlotList, nItemId) ||
           ItemSlotExtension::IsContainItemId(PocketSlotList, nItemId);
}

bool MPlayer::IsContain(const std::vector<Item>& rItemList) const {
    return IsContainCount(MergeById(rItemList), false);
}

bool MPlayer::IsContainCount(const std::vector<Item>& rMergedList, bool isContainEquip) const {
    for (const Item& item : rMergedList) {
        if (GetItemCount(item.Id, isContainEquip) < item.Count)
            return false;
    }
    return true;
}

int32_t MPlayer::GetItemCount(int32_t nItemId, bool isContainEquip) const {
    int32_t count = StatMath::Add(ItemSlotExtension::GetItemCount(QuickSlotList, nItemId),
                                  ItemSlotExtension::GetItemCount(PocketSlotList, nItemId));
    if (isContainEquip)
        count = StatMath::Add(count, ItemSlotExtension::GetItemCount(EquipSlotList, nItemId));
    return count;
}

bool MPlayer::RemoveItem(const std::vector<Item>& rItemList, bool isContainEquip) {
    const std::vector<Item> merged = MergeById(rItemList);
    if (!IsContainCount(merged, isContainEquip))
        return false;
    for (const Item& item : merged) {
        int32_t rest = ItemSlotExtension::RemoveItem(QuickSlotList, item.Id, item.Count);
        if (rest > 0)
            rest = ItemSlotExtension::RemoveItem(PocketSlotList, item.Id, rest);
        if (rest > 0 && isContainEquip)
            rest = ItemSlotExtension::RemoveItem(EquipSlotList, item.Id, rest);
        if (rest > 0)
            tw::Log::Error(tw::Format("道具移除错误 Item(Id:{0}, Num:{1})", item.Id, rest));
        if (GameEvent* events = Events())
            events->BroadcastRemoveItem(item.Id, StatMath::Sub(0, item.Count));
    }
    SetDirty();
    return true;
}

bool MPlayer::BreakUpCraftItem(ItemSlot* rSlot) {
    if (rSlot == nullptr || rSlot->SlotType != EItemSlotType::Pocket)
        return false;
    auto it =
        std::find_if(PocketSlotList.begin(), PocketSlotList.end(),
                     [rSlot](const std::shared_ptr<ItemSlot>& s) { return s.get() == rSlot; });
    if (it == PocketSlotList.end())
        return false;

    const size_t index = static_cast<size_t>(it - PocketSlotList.begin());
    const IBuildingModel* building = IBuildingModel::Get();
    std::optional<std::vector<Item>> refund =
        building ? building->GetCreateCraftRequire(rSlot->ItemId) : std::nullopt;
    if (refund && !refund->empty()) {
        // The whole refund must land, or the player would lose part of it; it goes into
        // the pocket as it will be, closed up with a free place at the end.
        SlotCountList pocket = ItemSlotExtension::ToCounts(PocketSlotList);
        pocket.erase(pocket.begin() + static_cast<std::ptrdiff_t>(index));
        pocket.emplace_back();
        if (!OverflowOfAdd(ItemSlotExtension::ToCounts(QuickSlotList), std::move(pocket), *refund)
                 .empty()) {
            if (GameEvent* events = Events())
                events->BroadcastTips("背包空间不足!!!");
            return false;
        }
    }

    // Kept alive: the caller may still be inside this slot's own hooks.
    mLastBrokenUpSlot = *it;
    const size_t size = PocketSlotList.size();
    PocketSlotList.erase(it);
    // The place of the piece is free again at once, so that the refund fits as tested.
    GrowSlotList(PocketSlotList, size);
    // The slots after the piece moved up one place.
    for (size_t i = index; i < PocketSlotList.size(); ++i) {
        if (PocketSlotList[i])
            PocketSlotList[i]->SlotIndex = static_cast<int32_t>(i);
    }
    PocketSlotList.back()->Initialize(EItemSlotType::Pocket, static_cast<int32_t>(size - 1), this);
    if (refund && !refund->empty())
        AddItem(*refund, true);
    return true;
}

ItemSlot* MPlayer::GetEquip(EEquipPair nPair) const {
    for (const auto& slot : EquipSlotList) {
        if (slot && slot->NeedEquipPair == nPair)
            return slot.get();
    }
    return nullptr;
}

void MPlayer::DoUseItem(ItemSlot* rSlot) {
    if (rSlot == nullptr || rSlot->IsEmpty())
        return;
    // Held while it runs: using up the last item drops the behaviour from its slot.
    std::shared_ptr<ItemBehavior> behavior = rSlot->Behavior;
    auto* use = behavior ? behavior->Cast<ItemBehaviorUse>() : nullptr;
    if (use == nullptr)
        return;
    use->Use();
    rSlot->BroadcastSlotChanged();
}

void MPlayer::DoDiscardItem(ItemSlot* rSlot, int32_t nNum) {
    if (rSlot != nullptr && nNum > 0)
        rSlot->DoDiscard(nNum);
}

void MPlayer::DoSplitItem(ItemSlot* rSlot, int32_t nNum) {
    if (rSlot == nullptr || rSlot->IsEmpty() || nNum <= 0)
        return;
    // Never more than the stack: the new stack must not make items out of nothing.
    nNum = std::min(nNum, rSlot->Count);
    if (!ItemSlotExtension::IsContainEmpty(PocketSlotList))
        return;
    const int32_t id = rSlot->ItemId;
    Item item(id, nNum);
    // A part split leaves the dynamic data with the source; a whole one would drop it with
    // the emptied slot, so it moves to the new stack.
    if (nNum >= rSlot->Count)
        item.DyData = rSlot->DyData;
    rSlot->RemoveCount(nNum);
    ItemSlot* last = nullptr;
    ItemSlotExtension::AddItemInEmpty(PocketSlotList, item, last);
}

// ---- Held item ----

void MPlayer::DoSelectQuickItem(int32_t nSlotIndex) {
    if (nSlotIndex < 0 || static_cast<size_t>(nSlotIndex) >= QuickSlotList.size())
        return;
    DoSelectItem(QuickSlotList[static_cast<size_t>(nSlotIndex)].get());
}

void MPlayer::DoSelectItem(ItemSlot* rSlot) {
    if (rSlot == nullptr || rSlot->IsEmpty() || !rSlot->Behavior)
        return;
    std::shared_ptr<ItemBehavior> behavior = rSlot->Behavior;
    if (auto* hold = behavior->Cast<ItemBehaviorHold>()) {
        std::shared_ptr<ItemSlot> next = FindSlot(rSlot);
        if (!next) {
            tw::Log::Warning(tw::Format("MPlayer.DoSelectItem: 道具{0}不在玩家的格子里，不能手持",
                                        rSlot->ItemId));
            return;
        }
        std::shared_ptr<ItemSlot> previous = HoldSlot;
        if (previous) {
            if (std::shared_ptr<ItemBehavior> old = previous->Behavior) {
                if (auto* oldHold = old->Cast<ItemBehaviorHold>())
                    oldHold->OnSwitchLeave();
            }
            previous->OnSlotEmptyPrev.Unsubscribe(HoldSlotHandler(this));
        }
        HoldSlot = next;
        hold->OnSwitchEnter();
        rSlot->BroadcastSlotChanged();
        rSlot->OnSlotEmptyPrev.Subscribe(HoldSlotHandler(this));
        if (previous)
            previous->BroadcastSlotChanged();
        RefreshProperties();
        if (GameEvent* events = Events())
            events->BroadcastHoldItemChanged(HoldSlot.get());
        PlaySfx(&SfxSetting::ItemHoldChanged);
    } else if (auto* use = behavior->Cast<ItemBehaviorUse>()) {
        use->Use();
        rSlot->BroadcastSlotChanged();
    }
}

void MPlayer::DoClearHoldItem() {
    if (!HoldSlot)
        return;
    std::shared_ptr<ItemSlot> former = HoldSlot;
    former->OnSlotEmptyPrev.Unsubscribe(HoldSlotHandler(this));
    if (std::shared_ptr<ItemBehavior> behavior = former->Behavior) {
        if (auto* hold = behavior->Cast<ItemBehaviorHold>())
            hold->OnSwitchLeave();
    }
    HoldSlot.reset();
    former->BroadcastSlotChanged();
    RefreshProperties();
    if (GameEvent* events = Events())
        events->BroadcastHoldItemChanged(nullptr);
}

void MPlayer::HoldSlot_OnSlotEmptyPrev(ItemSlot*) {
    DoClearHoldItem();
}

bool MPlayer::IsValidHoldItem(const std::vector<int32_t>& rRequireItems) const {
    if (rRequireItems.empty())
        return true;
    if (!HoldSlot || HoldSlot->IsEmpty())
        return false;
    return Contains(rRequireItems, HoldSlot->ItemId);
}

std::shared_ptr<ItemSlot> MPlayer::FindSlot(const ItemSlot* rSlot) const {
    if (rSlot == nullptr)
        return nullptr;
    for (const ItemSlotList* list : {&QuickSlotList, &PocketSlotList, &EquipSlotList}) {
        for (const auto& slot : *list) {
            if (slot.get() == rSlot)
                return slot;
        }
    }
    for (const std::shared_ptr<ItemSlot>* slot :
         {&HoldSlot, &QuickBuildingItemFromQuickCreating, &mLastBrokenUpSlot}) {
        if (slot->get() == rSlot)
            return *slot;
    }
    return nullptr;
}

void MPlayer::SetQuickBuildingItemFromQuickCreating(ItemSlot* rSlot) {
    QuickBuildingItemFromQuickCreating = FindSlot(rSlot);
    if (rSlot != nullptr && !QuickBuildingItemFromQuickCreating) {
        tw::Log::Warning("MPlayer.SetQuickBuildingItemFromQuickCreating: 格子不属于玩家，不记录");
    }
}

}  // namespace Game::Tidewend
