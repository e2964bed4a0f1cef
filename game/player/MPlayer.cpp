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

constexpr std::string_view kAllowNoiseKeyword = "_AllowNoise";

GameSetting* Settings() {
    return GameSetting::Instance();
}

GameData* Tables() {
    GameSetting* setting = Settings();
    return setting ? setting->DataTable.get() : nullptr;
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
    GameData* tables = Tables();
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

MPlayer::MPlayer() = default;

MPlayer::~MPlayer() {
    ReleaseProgress();
    if (IPlayerModel::Current() == this)
        IPlayerModel::SetCurrent(nullptr);
}

// ---- Life cycle ----

void MPlayer::Initialize() {
    // Slots reach the player from the first add of the set-up on.
    IPlayerModel::SetCurrent(this);
    Skerrow::TModule<MPlayer>::Initialize();

    GameSetting* setting = Settings();
    Properties = std::make_shared<PropertiesPlayer>();

    size_t packSize = 0;
    if (setting != nullptr && setting->PlayerDefaultProperties)
        packSize = static_cast<size_t>(std::max(0, setting->PlayerDefaultProperties->PackSize));
    const size_t quickSize =
        setting != nullptr ? static_cast<size_t>(std::max(0, setting->QuickDefaultSize)) : 0;
    const size_t equipSize = setting != nullptr ? setting->EquipPairs.size() : 0;
    GrowSlotList(PocketSlotList, packSize);
    GrowSlotList(QuickSlotList, quickSize);
    GrowSlotList(EquipSlotList, equipSize);

    ItemSlotExtension::InitializeSlot(PocketSlotList, EItemSlotType::Pocket, this);
    ItemSlotExtension::InitializeSlot(QuickSlotList, EItemSlotType::Quick, this);
    ItemSlotExtension::InitializeSlot(EquipSlotList, EItemSlotType::Equip, this);
    for (size_t i = 0; i < equipSize; ++i)
        EquipSlotList[i]->NeedEquipPair = setting->EquipPairs[i].Pair;

    RefreshProperties();
    DropItem = std::make_shared<ItemDropGenerator>();
    RegisterDebugCommands();

    HoldSlot.reset();
    Health = Properties->HP;
    AddStarterItems();
    InitializeFood();
    InitializePlayerLevel();
    InitializeTask();
    Weight = GetPlayerWeight();
}

void MPlayer::OnInitializePost() {
    Skerrow::TModule<MPlayer>::OnInitializePost();
    if (FirstRunGame) {
        FirstRunGame = false;
        AutoQuality();
        SetDirty();
    }
    UpdateQuality();
}

void MPlayer::OnUpdate() {
    Skerrow::TModule<MPlayer>::OnUpdate();
    UpdateFood();
    UpdateTask();
}

void MPlayer::GrowSlotList(ItemSlotList& rList, size_t nSize) {
    while (rList.size() < nSize)
        rList.push_back(std::make_shared<ItemSlot>());
}

void MPlayer::RegisterDebugCommands() {
    tw::Ref<MPlayer> player(this);
    Debugger::Instance()->AddDebug("生成道具", std::function<void(int32_t)>([player](int32_t nId) {
                                       MPlayer* self = player.Get();
                                       if (self == nullptr || !self->DropItem)
                                           return;
                                       Item item = self->DropItem->DoEquipGenerator(nId);
                                       self->AddItem(item, false);
                                   }));
}

void MPlayer::AddStarterItems() {
    for (int32_t id : kStarterItems) {
        if (IsContain(id))
            continue;
        if (const IBuildingModel* building = IBuildingModel::Get();
            building && building->IsContainInStorage(id))
            continue;
        Item item(id, 1);
        AddItem(item, true);
    }
}

// ---- Inventory ----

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

// ---- Unlocks ----

bool MPlayer::ItemIsNew(int32_t nItemId) const {
    return !Contains(UnlockItems, nItemId);
}

void MPlayer::OnAddItem_CheckCraftList(const Item& rItem) {
    if (rItem.Id <= 0)
        return;
    if (!Contains(UnlockItems, rItem.Id)) {
        UnlockItems.push_back(rItem.Id);
        SetDirty();
    }
    GameSetting* setting = Settings();
    GameData* tables = Tables();
    if (setting == nullptr || tables == nullptr)
        return;
    // A copy: an unlock handler may not change the list under the walk.
    const std::vector<int32_t> autoUnlock = setting->AutoUnlockCraftItems;
    for (int32_t craftId : autoUnlock) {
        DataItemCraft* craft = tables->GetDataItemCraftFromItemId(craftId);
        if (craft == nullptr)
            continue;
        bool qualifies = craft->RequireBuildingItemId <= 0 ||
                         Contains(UnlockItems, craft->RequireBuildingItemId);
        for (const Item& ingredient : craft->Items()) {
            if (!qualifies)
                break;
            qualifies = Contains(UnlockItems, ingredient.Id);
        }
        if (qualifies && !Contains(UnlockCraftItems, craftId))
            DoAddUnlockCraftItem(craftId, true);
    }
}

void MPlayer::DoAddUnlockCraftItem(int32_t nItemId, bool bTipUnlock) {
    if (Contains(UnlockCraftItems, nItemId))
        return;
    UnlockCraftItems.push_back(nItemId);
    SetDirty();
    if (GameEvent* events = Events())
        events->BroadcastCraftItemUnlock(nItemId, bTipUnlock);
}

bool MPlayer::ItemCraftTypeContainNew(int32_t nItemCraftType) {
    GameData* tables = Tables();
    DataCraftType* type = tables ? tables->GetDataCraftTypeFromCraftType(nItemCraftType) : nullptr;
    if (type == nullptr)
        return false;
    type->RefreshFilterdHandCraftItemList(*tables, UnlockCraftItems);
    for (const DataItem* item : type->FilterdHandCraftItemList) {
        if (item != nullptr && ItemIsNew(item->Id))
            return true;
    }
    return false;
}

bool MPlayer::ItemCraftTypeCanBuildingItem(int32_t nItemCraftType, EItemType nItemType) {
    GameData* tables = Tables();
    DataCraftType* type = tables ? tables->GetDataCraftTypeFromCraftType(nItemCraftType) : nullptr;
    if (type == nullptr)
        return false;
    type->RefreshFilterdHandCraftItemList(*tables, UnlockCraftItems);
    for (const DataItem* item : type->FilterdHandCraftItemList) {
        if (item == nullptr || item->Type != nItemType)
            continue;
        DataItemCraft* craft = tables->GetDataItemCraftFromItemId(item->Id);
        if (craft != nullptr && craft->RequireBuildingItemId <= 0 &&
            IsContainCount(craft->Items(), false))
            return true;
    }
    return false;
}

bool MPlayer::ItemCraftContainNew() {
    GameData* tables = Tables();
    if (tables == nullptr)
        return false;
    for (const DataCraftType* type : tables->CraftItemTypeList()) {
        if (type != nullptr && ItemCraftTypeContainNew(type->CraftType))
            return true;
    }
    return false;
}

bool MPlayer::ItemCraftCanCraftBuildingItem() {
    GameData* tables = Tables();
    if (tables == nullptr)
        return false;
    for (const DataCraftType* type : tables->CraftItemTypeList()) {
        if (type != nullptr && ItemCraftTypeCanBuildingItem(type->CraftType, EItemType::Building))
            return true;
    }
    return false;
}

int32_t MPlayer::CurrentBuildingItem() const {
    return QuickBuildingItem > 0 ? QuickBuildingItem : SelectBuildingItem;
}

// ---- Weight ----

bool MPlayer::IsFullWeight() const {
    IWorldModel* world = IWorldModel::Get();
    const DestructiblePlayerComponent* destructible =
        world ? world->CPlayerDestructible() : nullptr;
    if (destructible == nullptr || !destructible->Properties)
        return false;
    return Weight > destructible->Properties->Weight;
}

float MPlayer::GetPlayerWeight() const {
    return ItemSlotExtension::GetWeight(PocketSlotList) +
           ItemSlotExtension::GetWeight(QuickSlotList) +
           ItemSlotExtension::GetWeight(EquipSlotList);
}

void MPlayer::RefreshPlayerWeight() {
    const float weight = GetPlayerWeight();
    if (weight == Weight)
        return;
    Weight = weight;
    if (GameEvent* events = Events())
        events->BroadcastnPlayerWeightChanged();
}

// ---- Properties ----

void MPlayer::RefreshProperties() {
    GameSetting* setting = Settings();
    if (!Properties)
        Properties = std::make_shared<PropertiesPlayer>();
    if (setting != nullptr && setting->PlayerDefaultProperties)
        setting->PlayerDefaultProperties->CloneTo(*Properties);
    if (PlayerPerkProp)
        PlayerPerkProp->AddTo(*Properties);

    int32_t levelSum = 0;
    int32_t equipped = 0;
    for (const auto& slot : EquipSlotList) {
        if (!slot || slot->IsEmpty() || slot->Equip() == nullptr)
            continue;
        levelSum = StatMath::Add(levelSum, AddSlotProperties(*slot));
        ++equipped;
    }
    if (GameEvent* events = Events())
        events->BroadcastStatEquipMax(equipped);

    const float now = tw::Time::GameTime();
    for (const Food& food : EatFoodList) {
        float f = 0.3f;
        // A keep time of 0 or less has always run out.
        if (food.KeepTime > 0.0f) {
            const float r = 1.0f - (now - food.StartTime) / food.KeepTime;
            if (r >= 0.0f)
                f = 0.3f + 0.7f * std::min(r, 1.0f);
        }
        Properties->HP = StatMath::Add(Properties->HP,
                                       StatMath::Floor(f * static_cast<float>(food.AddonHealth)));
    }

    int32_t divisor = static_cast<int32_t>(EquipSlotList.size());
    if (ItemSlot* tool = GetHightLvSlotFromItemType(EItemType::Tool)) {
        levelSum = StatMath::Add(levelSum, tool->Lv());
        ++divisor;
    }
    if (HoldSlot)
        AddSlotProperties(*HoldSlot);

    const size_t packSize = static_cast<size_t>(std::max(0, Properties->PackSize));
    for (size_t i = PocketSlotList.size(); i < packSize; ++i) {
        auto slot = std::make_shared<ItemSlot>();
        slot->Initialize(EItemSlotType::Pocket, static_cast<int32_t>(i), this);
        PocketSlotList.push_back(std::move(slot));
    }

    Properties->AvgLv = divisor > 0 ? std::max(1, levelSum / divisor) : 1;
    if (GameEvent* events = Events())
        events->BroadcastPlayerPropertiesChanged();
}

int32_t MPlayer::AddSlotProperties(ItemSlot& rSlot) {
    if (rSlot.IsEmpty())
        return 0;
    DataItemEquip* equip = rSlot.Equip();
    if (equip == nullptr)
        return 0;
    PropertiesPlayer& props = *Properties;
    props.PackSize = StatMath::Add(props.PackSize, equip->PackSize);
    if (equip->PropType != EPropType::Dynamic) {
        props.HP = StatMath::Add(props.HP, equip->HP);
        props.Atk = StatMath::Add(props.Atk, equip->Atk);
        props.Def = StatMath::Add(props.Def, equip->Def);
        return equip->Lv;
    }
    // Without dynamic data Lv logs the loss and reads 1; the item then carries no
    // modifiers and adds level 1.
    const int32_t lv = rSlot.Lv();
    const float rate = static_cast<float>(lv) / 100.0f;
    props.HP = StatMath::Add(props.HP, StatMath::Round(rate * static_cast<float>(equip->HP)));
    props.Def = StatMath::Add(props.Def, StatMath::Round(rate * static_cast<float>(equip->Def)));
    props.Atk = StatMath::Add(props.Atk, StatMath::Round(rate * static_cast<float>(equip->Atk)));
    if (!rSlot.DyData)
        return 1;
    GameSetting* setting = Settings();
    PropertiesPlayer* base = setting ? setting->PlayerDefaultProperties.get() : nullptr;
    for (const auto& fx : rSlot.DyData->FxList) {
        if (!fx)
            continue;
        if (base != nullptr)
            fx->RefreshProperties(props, *base);
        props.FXList.push_back(fx);
    }
    return rSlot.DyData->Lv;
}

ItemSlot* MPlayer::GetHightLvSlotFromItemType(EItemType nType) const {
    ItemSlot* best = nullptr;
    int32_t bestLv = 0;
    for (const ItemSlotList* list : {&PocketSlotList, &QuickSlotList}) {
        for (const auto& slot : *list) {
            if (!slot || slot->IsEmpty())
                continue;
            const DataItem* row = slot->Data();
            if (row == nullptr || row->Type != nType)
                continue;
            const int32_t lv = slot->Lv();
            if (lv > bestLv) {
                best = slot.get();
                bestLv = lv;
            }
        }
    }
    return best;
}

// ---- Food ----

bool MPlayer::CanEatFood(ItemSlot& rSlot) {
    const Food* food = GetEatFood(rSlot.ItemId);
    if (food == nullptr || food->KeepTime <= 0.0f)
        return true;
    return (tw::Time::GameTime() - food->StartTime) / food->KeepTime >= 0.5f;
}

Food* MPlayer::GetEatFood(int32_t nItemId) {
    for (Food& food : EatFoodList) {
        if (food.Item != nullptr && food.Item->Id == nItemId)
            return &food;
    }
    return nullptr;
}

void MPlayer::DoEatFood(ItemSlot& rSlot) {
    if (rSlot.IsEmpty())
        return;
    DataItem* row = rSlot.Data();
    if (row == nullptr)
        return;
    Food* food = GetEatFood(rSlot.ItemId);
    if (food == nullptr) {
        if (EatFoodList.size() >= kMaxEatFood)
            EatFoodList.erase(EatFoodList.begin());
        food = &EatFoodList.emplace_back();
    }
    food->AddonHealth = row->BehaviorV1;
    food->KeepTime = static_cast<float>(row->BehaviorV2);
    food->StartTime = tw::Time::GameTime();
    food->Item = row;
    const int32_t addonHealth = food->AddonHealth;
    rSlot.AddCount(-1);
    RefreshProperties();
    Health = StatMath::Add(Health, addonHealth / 2);
}

void MPlayer::UpdateFood() {
    const float now = tw::Time::GameTime();
    if (now - mLastUpdateFoodTime < 1.0f)
        return;
    mLastUpdateFoodTime = now;
    if (EatFoodList.empty())
        return;
    std::erase_if(EatFoodList,
                  [now](const Food& food) { return food.KeepTime <= now - food.StartTime; });
    RefreshProperties();
}

// ---- Graphics quality ----

void MPlayer::SetQuality(EQualityType nType) {
    Quality = nType;
    SetDirty();
    UpdateQuality();
}

void MPlayer::UpdateQuality() {
    switch (Quality) {
        case EQualityType::Low:
            tw::RenderSettings::SetRenderScale(0.4f, 0.4f);
            tw::RenderSettings::DisableKeyword(kAllowNoiseKeyword);
            tw::RenderSettings::SetQualityLevel(0);
            break;
        case EQualityType::Medium:
            tw::RenderSettings::EnableKeyword(kAllowNoiseKeyword);
            tw::RenderSettings::SetRenderScale(0.5f, 0.5f);
            tw::RenderSettings::SetQualityLevel(1);
            break;
        case EQualityType::High:
            tw::RenderSettings::EnableKeyword(kAllowNoiseKeyword);
            tw::RenderSettings::SetRenderScale(1.0f, 1.0f);
            tw::RenderSettings::SetQualityLevel(2);
            break;
        default:
            break;
    }
}

void MPlayer::AutoQuality() {
    // The game runs on desktops, which are no Apple phones or tablets.
    Quality = AutoQualityFor(false, "", Quality);
}

EQualityType MPlayer::AutoQualityFor(bool bIsIOS, std::string_view rDeviceModel,
                                     EQualityType rCurrent) {
    if (!bIsIOS)
        return EQualityType::Medium;
    auto has = [rDeviceModel](std::string_view part) {
        return rDeviceModel.find(part) != std::string_view::npos;
    };
    if (has("iPhone")) {
        if (has("iPhone5") || has("iPhone6") || has("iPhone7"))
            return EQualityType::Low;
        if (has("iPhone8") || has("iPhone9"))
            return EQualityType::Medium;
        return EQualityType::High;
    }
    if (has("iPad")) {
        if (has("iPad1") || has("iPad2") || has("iPad3") || has("iPad4"))
            return EQualityType::Medium;
        return EQualityType::High;
    }
    return rCurrent;
}

}  // namespace Game::Tidewend
