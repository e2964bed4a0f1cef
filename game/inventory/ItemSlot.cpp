/*
 * Keeps one inventory stack consistent while it is filled, counted, merged, swapped, discarded and
 * emptied. Changes of content end in OnSlotChanged and a refresh of the carried weight, so
 * listeners and totals follow the data. OnDrop chooses between DoStack, which goes through
 * AddCount, and DoSwap, which exchanges the fields directly. The slot shares its behaviour by
 * pointer, and the behaviour's pointer back has to be reset whenever the two part. Settings,
 * tables and player may be absent; the steps that need them are then skipped.
 */
#include "game/inventory/ItemSlot.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/Module.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IPlayerModel.h"
#include "game/inventory/ItemName.h"
#include "game/stats/FXBehaviorExtension.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

namespace {

// Fetches a row through the given GameData method and remembers it in rCache. The cached row's own
// Id is compared with the current item id, so code may change ItemId without clearing any cache. A
// miss is stored as null and therefore looked up again on the next call.
template <class Row>
Row* CachedRow(Row*& rCache, int32_t nItemId, Row* (GameData::*lookup)(int32_t)) {
    if (rCache != nullptr && rCache->Id == nItemId)
        return rCache;
    GameData* tables = nItemId > 0 ? GameSetting::Tables() : nullptr;
    rCache = tables ? (tables->*lookup)(nItemId) : nullptr;
    return rCache;
}

void PlaySfx(const std::shared_ptr<IAudio>& rEntry) {
    if (rEntry)
        rEntry->Play();
}

SfxSetting* Sounds() {
    GameSetting* setting = GameSetting::Instance();
    return setting ? &setting->Sfx : nullptr;
}

// Without settings no item counts as locked.
bool IsLockedItem(int32_t nItemId) {
    GameSetting* setting = GameSetting::Instance();
    if (!setting)
        return false;
    const std::vector<int32_t>& locked = setting->LockItemList;
    return std::find(locked.begin(), locked.end(), nItemId) != locked.end();
}

}  // namespace

// The behaviour is shared and may outlive the slot, so its back pointer is cleared here. The check
// for this slot leaves a behaviour alone that has since been bound to another one.
ItemSlot::~ItemSlot() {
    if (Behavior && Behavior->mSlot == this)
        Behavior->mSlot = nullptr;
}

DataItem* ItemSlot::Data() {
    return CachedRow(mData, ItemId, &GameData::GetDataItemFromItemId);
}

DataItemCraft* ItemSlot::Craft() {
    return CachedRow(mCraft, ItemId, &GameData::GetDataItemCraftFromItemId);
}

DataItemTool* ItemSlot::Tool() {
    return CachedRow(mTool, ItemId, &GameData::GetDataItemToolFromItemId);
}

DataItemEquip* ItemSlot::Equip() {
    return CachedRow(mEquip, ItemId, &GameData::GetDataItemEquipFromItemId);
}

DataItemBuilding* ItemSlot::Building() {
    return CachedRow(mBuilding, ItemId, &GameData::GetDataItemBuildingFromItemId);
}

int32_t ItemSlot::StackMax() {
    DataItem* row = Data();
    return row ? row->StackMax : 0;
}

// The floor of 0 covers a stack above its limit and an item without a row, where StackMax is 0.
int32_t ItemSlot::StackFreeSpaceNum() {
    return std::max(0, StatMath::Sub(StackMax(), Count));
}

bool ItemSlot::CanUse() {
    DataItem* row = Data();
    return row && (row->Type == EItemType::Item || row->Type == EItemType::Food);
}

// Fixed equipment takes its level from the row, dynamic equipment from the stack's own data. Empty
// slots, items that are not equipment and dynamic equipment without data all read 1.
int32_t ItemSlot::Lv() {
    if (IsEmpty())
        return 1;
    DataItemEquip* equip = Equip();
    if (!equip)
        return 1;
    if (equip->PropType != EPropType::Dynamic)
        return equip->Lv;
    if (DyData)
        return DyData->FinishLv();
    tw::Log::Error(
        tw::Format("装备动态数据丢失(Type:{0}, Index:{1})", ToName(SlotType), SlotIndex));
    return 1;
}

Skerrow::Module* ItemSlot::GetModule() const {
    return mModule.Get();
}

// The behaviour is bound last, so its OnInitialize already sees the slot's type, index and module.
// Calling this again is allowed and simply rebinds.
void ItemSlot::Initialize(EItemSlotType nType, int32_t nIndex, Skerrow::Module* rModule) {
    SlotType = nType;
    SlotIndex = nIndex;
    mData = nullptr;
    mCraft = nullptr;
    mTool = nullptr;
    mEquip = nullptr;
    mBuilding = nullptr;
    mModule = tw::Ref<Skerrow::Module>(rModule);
    if (Behavior)
        Behavior->OnInitialize(*this);
}

void ItemSlot::SetDirty() {
    if (Skerrow::Module* module = mModule.Get())
        module->SetDirty();
}

void ItemSlot::RefreshPlayerWeight() {
    if (IPlayerModel* player = IPlayerModel::Current())
        player->RefreshPlayerWeight();
}

// Listeners run first, then the player's totals are recomputed from the new content.
void ItemSlot::BroadcastSlotChanged() {
    OnSlotChanged.Invoke(this);
    IPlayerModel* player = IPlayerModel::Current();
    if (!player)
        return;
    player->RefreshPlayerWeight();
    if (SlotType == EItemSlotType::Equip)
        player->RefreshProperties();
}

void ItemSlot::ResetContent() {
    ItemId = 0;
    Count = 0;
    DyData.reset();
    // Moving the behaviour to a local keeps it alive until its back pointer is cleared, even if
    // the slot held the last reference.
    std::shared_ptr<ItemBehavior> dropped = std::move(Behavior);
    Behavior.reset();
    if (dropped && dropped->mSlot == this)
        dropped->mSlot = nullptr;
}

// Both refusals come before the first write, which is what leaves the slot untouched on false. The
// old behaviour is unbound while the old id and count are still in place, and the new one is bound
// after the new ones are set, so each hook sees the item it belongs to.
bool ItemSlot::Fill(int32_t nItemId, int32_t nCount) {
    GameData* tables = GameSetting::Tables();
    DataItem* row = tables && nItemId > 0 ? tables->GetDataItemFromItemId(nItemId) : nullptr;
    if (!row)
        return false;
    if (nCount > row->StackMax)
        return false;
    // The local reference keeps the old behaviour alive through its own hook, even if that hook
    // makes the slot let go of it.
    if (std::shared_ptr<ItemBehavior> old = Behavior) {
        old->OnUnitialize();
        Behavior.reset();
    }
    ItemId = nItemId;
    Count = nCount;
    if (!row->BehaviorClass.empty()) {
        const tw::TypeInfo* type = tw::TypeRegistry::Get().ResolveSubclass(
            row->BehaviorClass, tw::TypeOf<ItemBehavior>(),
            tw::Format("道具表 Item({0}).BehaviorClass", nItemId));
        // An unresolved class name leaves the slot without a behaviour; the stack itself is still
        // filled.
        if (type) {
            std::shared_ptr<tw::Reflected> made(type->New());
            Behavior = std::dynamic_pointer_cast<ItemBehavior>(made);
        }
        if (Behavior)
            Behavior->OnInitialize(*this);
    }
    SetDirty();
    OnSlotChanged.Invoke(this);
    RefreshPlayerWeight();
    return true;
}

void ItemSlot::AddCount(int32_t nCount) {
    DataItem* row = Data();
    if (!row)
        return;
    // The sum is taken in 64 bits so that it cannot wrap before the checks. With 5 items and a
    // change of -8 it is -3: the error is logged and the slot is still emptied below.
    const int64_t n = int64_t{Count} + int64_t{nCount};
    if (n > row->StackMax)
        return;
    if (n < 0) {
        tw::Log::Error(tw::Format("操作道具【{0}({1})】时减少得数量超过本来得道具数量了！",
                                  row->Name, row->Id));
    }
    // The upper end already fits because n is at most StackMax; the clamp keeps a very negative
    // sum within the range of the cast.
    Count = static_cast<int32_t>(std::max<int64_t>(n, std::numeric_limits<int32_t>::min()));
    if (n <= 0) {
        // Handlers still see the id and behaviour here, but Count is already 0 or less.
        OnSlotEmptyPrev.Invoke(this);
        ResetContent();
    }
    SetDirty();
    OnSlotChanged.Invoke(this);
    RefreshPlayerWeight();
}

void ItemSlot::OnDrop(ItemSlot& rSlot) {
    // The held item is put away before the content moves, while the hold slot still contains the
    // item that was switched in.
    if (IPlayerModel* player = IPlayerModel::Current()) {
        ItemSlot* held = player->GetHoldSlot();
        if (held != nullptr && (held == this || held == &rSlot))
            player->DoClearHoldItem();
    }
    // A slot dropped on itself moves nothing.
    if (&rSlot != this) {
        // Equal items merge only if they can stack at all; with a StackMax of 1 they change places
        // instead, so their dynamic data stays with them.
        if (!IsEmpty() && !rSlot.IsEmpty() && ItemId == rSlot.ItemId && StackMax() > 1) {
            DoStack(rSlot);
        } else {
            DoSwap(rSlot);
        }
    }
    if (SfxSetting* sfx = Sounds())
        PlaySfx(sfx->ItemMove);
}

// Moves as much of rSlot as fits here and leaves the rest there. With a StackMax of 20, 15 here
// and 8 dragged, 5 move: this slot ends at 20 and rSlot at 3. A full target changes nothing.
void ItemSlot::DoStack(ItemSlot& rSlot) {
    if (IsEmpty() || rSlot.IsEmpty() || ItemId != rSlot.ItemId || &rSlot == this)
        return;
    const int32_t free = StackFreeSpaceNum();
    if (free <= 0)
        return;
    const int32_t n = std::min(rSlot.Count, free);
    AddCount(n);
    // Taking the whole source brings it to 0, and AddCount then empties that slot and announces
    // it.
    rSlot.AddCount(-n);
}

void ItemSlot::DoSwap(ItemSlot& rSlot) {
    if (&rSlot == this)
        return;
    // Copies of this slot's content are needed because its fields are overwritten before rSlot
    // receives them.
    const int32_t id = ItemId;
    const int32_t count = Count;
    std::shared_ptr<ItemDynamicData> dyData = DyData;
    std::shared_ptr<ItemBehavior> behavior = Behavior;

    ItemId = rSlot.ItemId;
    Count = rSlot.Count;
    DyData = rSlot.DyData;
    Behavior = rSlot.Behavior;
    SetDirty();
    // rSlot still holds its old content during this broadcast; the second one below refreshes the
    // weight once both sides are in place.
    BroadcastSlotChanged();

    rSlot.ItemId = id;
    rSlot.Count = count;
    rSlot.DyData = std::move(dyData);
    rSlot.Behavior = std::move(behavior);
    rSlot.SetDirty();
    rSlot.BroadcastSlotChanged();

    // Until this point the swapped behaviours still point to their former slots. OnInitialize
    // redirects them without unbinding them first.
    if (rSlot.Behavior)
        rSlot.Behavior->OnInitialize(rSlot);
    if (Behavior)
        Behavior->OnInitialize(*this);
}

void ItemSlot::DoDiscard(int32_t nNum) {
    if (IsEmpty() || Count <= 0 || nNum <= 0)
        return;
    // Never more than the stack, so no event reports what is not there.
    nNum = std::min(nNum, Count);
    // Locked items leave before the sound and the event, so a refused discard goes unnoticed by
    // listeners.
    if (IsLockedItem(ItemId))
        return;
    if (SfxSetting* sfx = Sounds())
        PlaySfx(sfx->ItemDrop);
    // Sent before the removal, so handlers can still read the item from the slot. Asking for 10 of
    // a stack of 4 reports 4.
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastItemSlotDiscard(this, nNum);
    if (IPlayerModel* player = IPlayerModel::Current()) {
        // The building picked for quick creation must not keep pointing to a slot whose item is
        // being thrown away.
        if (player->GetQuickBuildingItemFromQuickCreating() == this)
            player->SetQuickBuildingItemFromQuickCreating(nullptr);
    }
    // A partial discard only lowers the count. The whole stack goes through DoClear, which also
    // runs the behaviour's unbinding hook.
    if (nNum < Count) {
        AddCount(-nNum);
    } else {
        DoClear();
    }
}

// Empties the slot with the full farewell: the event first, then the behaviour's OnUnitialize
// while the content is still there, and only then the reset.
void ItemSlot::DoClear() {
    if (Count > 0)
        OnSlotEmptyPrev.Invoke(this);
    if (std::shared_ptr<ItemBehavior> behavior = Behavior)
        behavior->OnUnitialize();
    ResetContent();
    SetDirty();
    BroadcastSlotChanged();
}

std::vector<std::string> ItemSlot::ToInfoTextList() {
    std::vector<std::string> lines;
    if (IsEmpty())
        return lines;
    DataItem* row = Data();
    lines.push_back(ItemName::GetName(*this));
    if (row) {
        lines.push_back(row->Desc);
        lines.push_back(tw::Format("重量：{0}({1})",
                                   tw::ToDisplayText(row->Weight * static_cast<float>(Count)),
                                   tw::ToDisplayText(row->Weight)));
    }
    if (DataItemEquip* equip = Equip()) {
        if (equip->PackSize > 0)
            lines.push_back(tw::Format("背包扩展：{0}", equip->PackSize));
        int32_t lv = equip->Lv;
        int32_t atk = equip->Atk;
        int32_t hp = equip->HP;
        int32_t def = equip->Def;
        // The row's values of dynamic equipment are those of level 100 and scale with the level:
        // at level 150 the rate is 1.5, so an Atk of 40 shows as 60. Other equipment shows the
        // row's values as they are.
        if (equip->PropType == EPropType::Dynamic) {
            // Without dynamic data Lv logs the loss and reads 1, as everywhere else.
            lv = Lv();
            const float rate = static_cast<float>(lv) / 100.0f;
            atk = StatMath::Round(rate * static_cast<float>(equip->Atk));
            hp = StatMath::Round(rate * static_cast<float>(equip->HP));
            def = StatMath::Round(rate * static_cast<float>(equip->Def));
        }
        if (lv > 0)
            lines.push_back(tw::Format("装备等级：{0}", lv));
        if (atk > 0)
            lines.push_back(tw::Format("攻击：{0}", atk));
        if (hp > 0)
            lines.push_back(tw::Format("血量：{0}", hp));
        if (def > 0)
            lines.push_back(tw::Format("防御：{0}", def));
    }
    if (DyData)
        FXBehaviorExtension::AddToInfoTextList(DyData->FxList, lines);
    return lines;
}

}  // namespace Game::Tidewend
