/*
 * Sets the player up and keeps the values derived from the inventory current: item and recipe
 * unlocks, carried weight, combat properties, food bonuses and render quality. Start-up fills the
 * slot lists first, because RefreshProperties walks them and Health is then read from its result.
 * RefreshProperties rebuilds one shared record from its sources instead of applying differences,
 * so eating, food ageing and equipment all take effect by calling it again. Added items flow into
 * the unlock lists, which the crafting queries read. Changes are announced through the event hub
 * after the state has been written.
 */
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

GameEvent* Events() {
    return GameEvent::Instance();
}

bool Contains(const std::vector<int32_t>& rList, int32_t nValue) {
    return std::find(rList.begin(), rList.end(), nValue) != rList.end();
}

}  // namespace

MPlayer::MPlayer() = default;

MPlayer::~MPlayer() {
    ReleaseProgress();
    // Only the registered instance clears the pointer, so destroying one player does not
    // unregister another that has since taken its place.
    if (IPlayerModel::Current() == this)
        IPlayerModel::SetCurrent(nullptr);
}

// ---- Life cycle ----

void MPlayer::Initialize() {
    // Slots reach the player from the first add of the set-up on.
    IPlayerModel::SetCurrent(this);
    // The base restores the save before the lists are sized, so they may already hold saved slots;
    // GrowSlotList then adds just the missing ones.
    Skerrow::TModule<MPlayer>::Initialize();

    GameSetting* setting = Settings();
    Properties = std::make_shared<PropertiesPlayer>();

    size_t packSize = 0;
    // Clamped before the cast: a negative size turned into size_t would be huge, and GrowSlotList
    // would add slots until memory ran out.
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
    // Growing the list has guaranteed at least equipSize entries, so the index is in range.
    // Without settings equipSize is 0 and setting is not dereferenced.
    for (size_t i = 0; i < equipSize; ++i)
        EquipSlotList[i]->NeedEquipPair = setting->EquipPairs[i].Pair;

    RefreshProperties();
    DropItem = std::make_shared<ItemDropGenerator>();
    RegisterDebugCommands();

    HoldSlot.reset();
    // Takes the HP that RefreshProperties has just summed, so the two must keep this order;
    // whatever Health held before is overwritten.
    Health = Properties->HP;
    AddStarterItems();
    InitializeFood();
    InitializePlayerLevel();
    InitializeTask();
    // Assigned directly, so this step raises no weight event, and placed last so that the starter
    // items are counted.
    Weight = GetPlayerWeight();
}

// Runs inside the base's Initialize, before this module has sized its slot lists or made
// Properties, so nothing here may depend on them.
void MPlayer::OnInitializePost() {
    Skerrow::TModule<MPlayer>::OnInitializePost();
    // Clearing the flag and marking the module changed makes the automatic choice a one-time step;
    // later starts keep the stored Quality. UpdateQuality runs either way, because the render
    // settings must be applied anew at each start.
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

// Each place gets an ItemSlot of its own. The new slots are still without type, index and owner,
// so the caller has to initialize them.
void MPlayer::GrowSlotList(ItemSlotList& rList, size_t nSize) {
    while (rList.size() < nSize)
        rList.push_back(std::make_shared<ItemSlot>());
}

void MPlayer::RegisterDebugCommands() {
    // The command captures a Ref and tests both it and DropItem whenever it runs, so it does
    // nothing if either is absent.
    tw::Ref<MPlayer> player(this);
    Debugger::Instance()->AddDebug("生成道具", std::function<void(int32_t)>([player](int32_t nId) {
                                       MPlayer* self = player.Get();
                                       if (self == nullptr || !self->DropItem)
                                           return;
                                       Item item = self->DropItem->DoEquipGenerator(nId);
                                       self->AddItem(item, false);
                                   }));
}

// Runs at each set-up, not just the first: a starter id found in neither the quick or pocket list
// nor the building storage is granted again. The true argument keeps the grant out of the add
// statistics.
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

// ---- Unlocks ----

bool MPlayer::ItemIsNew(int32_t nItemId) const {
    // An id stops being new once OnAddItem_CheckCraftList has recorded it; whether the player
    // still owns the item makes no difference.
    return !Contains(UnlockItems, nItemId);
}

// AddItem calls this after the add has consumed rItem, so its Count no longer tells how many were
// added; only the Id may be used here.
void MPlayer::OnAddItem_CheckCraftList(const Item& rItem) {
    if (rItem.Id <= 0)
        return;
    if (!Contains(UnlockItems, rItem.Id)) {
        UnlockItems.push_back(rItem.Id);
        SetDirty();
    }
    GameSetting* setting = Settings();
    GameData* tables = GameSetting::Tables();
    if (setting == nullptr || tables == nullptr)
        return;
    // A copy: an unlock handler may not change the list under the walk.
    const std::vector<int32_t> autoUnlock = setting->AutoUnlockCraftItems;
    for (int32_t craftId : autoUnlock) {
        DataItemCraft* craft = tables->GetDataItemCraftFromItemId(craftId);
        if (craft == nullptr)
            continue;
        // A recipe qualifies once its building, if it needs one, and each ingredient have been
        // obtained at some time; amounts and present stock do not count. With no building and
        // ingredients 5 and 7, having seen 5 alone is not enough, and the first 7 unlocks it.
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
    // Recorded before the broadcast, so a handler that queries the unlocks already finds the
    // recipe. The duplicate test above limits the event to one per id.
    UnlockCraftItems.push_back(nItemId);
    SetDirty();
    if (GameEvent* events = Events())
        events->BroadcastCraftItemUnlock(nItemId, bTipUnlock);
}

bool MPlayer::ItemCraftTypeContainNew(int32_t nItemCraftType) {
    GameData* tables = GameSetting::Tables();
    DataCraftType* type = tables ? tables->GetDataCraftTypeFromCraftType(nItemCraftType) : nullptr;
    if (type == nullptr)
        return false;
    // The filtered list is stored in the shared table row, so it is refreshed before it is read;
    // otherwise it could reflect the unlocks of an earlier call.
    type->RefreshFilterdHandCraftItemList(*tables, UnlockCraftItems);
    for (const DataItem* item : type->FilterdHandCraftItemList) {
        if (item != nullptr && ItemIsNew(item->Id))
            return true;
    }
    return false;
}

bool MPlayer::ItemCraftTypeCanBuildingItem(int32_t nItemCraftType, EItemType nItemType) {
    GameData* tables = GameSetting::Tables();
    DataCraftType* type = tables ? tables->GetDataCraftTypeFromCraftType(nItemCraftType) : nullptr;
    if (type == nullptr)
        return false;
    type->RefreshFilterdHandCraftItemList(*tables, UnlockCraftItems);
    for (const DataItem* item : type->FilterdHandCraftItemList) {
        if (item == nullptr || item->Type != nItemType)
            continue;
        DataItemCraft* craft = tables->GetDataItemCraftFromItemId(item->Id);
        // Craftable by hand means that no building is required and the quick and pocket lists
        // together cover each ingredient; false leaves worn equipment out of the count.
        if (craft != nullptr && craft->RequireBuildingItemId <= 0 &&
            IsContainCount(craft->Items(), false))
            return true;
    }
    return false;
}

bool MPlayer::ItemCraftContainNew() {
    GameData* tables = GameSetting::Tables();
    if (tables == nullptr)
        return false;
    // The search ends at the first type with a new item, so the rows of later types are not
    // refiltered by this call.
    for (const DataCraftType* type : tables->CraftItemTypeList()) {
        if (type != nullptr && ItemCraftTypeContainNew(type->CraftType))
            return true;
    }
    return false;
}

bool MPlayer::ItemCraftCanCraftBuildingItem() {
    GameData* tables = GameSetting::Tables();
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
    // Exactly at the limit is not yet full: 50 carried against 50 gives false. Without a world, a
    // player component or its properties the answer is also false.
    return Weight > destructible->Properties->Weight;
}

// HoldSlot is left out because it points to a slot that already belongs to one of these lists;
// adding it would count the held item twice.
float MPlayer::GetPlayerWeight() const {
    return ItemSlotExtension::GetWeight(PocketSlotList) +
           ItemSlotExtension::GetWeight(QuickSlotList) +
           ItemSlotExtension::GetWeight(EquipSlotList);
}

void MPlayer::RefreshPlayerWeight() {
    const float weight = GetPlayerWeight();
    // An exact float comparison works here because the same slots summed in the same order give
    // the same value, so an unchanged load raises no event.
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
    // Starting from the defaults keeps the sums below from piling up on those of the last call.
    // They are copied into the existing record, not a new one, because others hold a pointer to
    // it.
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
        // The share falls in a straight line from 1 to 0.3 over the keep time. An AddonHealth of
        // 50 kept for 100 seconds gives 50 at the start, floor(0.65 * 50) = 32 after 50 seconds
        // and 15 at the end. The min caps the share at 1 if the start time lies ahead of the
        // current time.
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

    // Empty equipment slots count in the divisor and so lower the average. With five slots, two of
    // them filled at levels 10 and 20, and a best tool of level 15, AvgLv is 45 / 6 = 7 in whole
    // numbers.
    int32_t divisor = static_cast<int32_t>(EquipSlotList.size());
    if (ItemSlot* tool = GetHightLvSlotFromItemType(EItemType::Tool)) {
        levelSum = StatMath::Add(levelSum, tool->Lv());
        ++divisor;
    }
    // The held item adds its stats, but its returned level is dropped; for tools, the best one
    // found above already stands in the level sum.
    if (HoldSlot)
        AddSlotProperties(*HoldSlot);

    // Comes after all additions to PackSize. The pocket only grows here: a smaller PackSize leaves
    // the present slots and their items in place. With 20 slots and a size of 24, indices 20 to 23
    // are added.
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
    // Equipment that is not Dynamic adds its row values unscaled, and its level comes from the row
    // too. PackSize, added above, is unscaled for both kinds.
    if (equip->PropType != EPropType::Dynamic) {
        props.HP = StatMath::Add(props.HP, equip->HP);
        props.Atk = StatMath::Add(props.Atk, equip->Atk);
        props.Def = StatMath::Add(props.Def, equip->Def);
        return equip->Lv;
    }
    // Without dynamic data Lv logs the loss and reads 1; the item then carries no
    // modifiers and adds level 1.
    const int32_t lv = rSlot.Lv();
    // The row values are those of level 100: an HP of 80 at level 25 adds 0.25 * 80 = 20, and
    // levels above 100 add more than the row states.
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
        // The modifier receives the untouched defaults beside the running sums. Without them it is
        // not applied here, but it still enters FXList.
        if (base != nullptr)
            fx->RefreshProperties(props, *base);
        props.FXList.push_back(fx);
    }
    return rSlot.DyData->Lv;
}

// The comparison is strict and starts at 0, so a slot of level 0 or below is not chosen, and on a
// tie the first one found wins, pocket before quick. The slot list keeps ownership of the result.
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
    // A food still active may be eaten again once half its keep time has passed: with 60 seconds,
    // from second 30 on. Testing the keep time first also avoids a division by zero.
    const Food* food = GetEatFood(rSlot.ItemId);
    if (food == nullptr || food->KeepTime <= 0.0f)
        return true;
    return (tw::Time::GameTime() - food->StartTime) / food->KeepTime >= 0.5f;
}

// The pointer leads into EatFoodList and becomes invalid when that vector gains or loses an entry,
// so it must not be kept.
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
    // A food already listed is renewed in its own entry. A new one drops the front entry when the
    // list is full, before food is pointed at the added element, since the erase would shift the
    // elements.
    if (food == nullptr) {
        if (EatFoodList.size() >= kMaxEatFood)
            EatFoodList.erase(EatFoodList.begin());
        food = &EatFoodList.emplace_back();
    }
    food->AddonHealth = row->BehaviorV1;
    food->KeepTime = static_cast<float>(row->BehaviorV2);
    food->StartTime = tw::Time::GameTime();
    food->Item = row;
    // Copied before the calls below, because their hooks and events could change EatFoodList and
    // leave food dangling.
    const int32_t addonHealth = food->AddonHealth;
    rSlot.AddCount(-1);
    RefreshProperties();
    // Half the bonus heals at once, cut to a whole number: 25 gives 12. By then RefreshProperties
    // has added the food to Properties->HP.
    Health = StatMath::Add(Health, addonHealth / 2);
}

void MPlayer::UpdateFood() {
    const float now = tw::Time::GameTime();
    // Called every frame, but works at most once per second of game time, which limits the full
    // property rebuild below.
    if (now - mLastUpdateFoodTime < 1.0f)
        return;
    mLastUpdateFoodTime = now;
    if (EatFoodList.empty())
        return;
    std::erase_if(EatFoodList,
                  [now](const Food& food) { return food.KeepTime <= now - food.StartTime; });
    // Needed even if no food was removed, because the remaining bonuses fade with time. When the
    // last one has just gone, this call takes its share out of HP; after that the empty list ends
    // the method early.
    RefreshProperties();
}

// ---- Graphics quality ----

void MPlayer::SetQuality(EQualityType nType) {
    Quality = nType;
    SetDirty();
    UpdateQuality();
}

void MPlayer::UpdateQuality() {
    // A value outside the three levels leaves the render settings as they are.
    switch (Quality) {
        case EQualityType::Low:
            tw::RenderSettings::SetRenderScale(0.4f, 0.4f);
            // The keyword stays set until it is changed, so Low has to switch it off and both
            // other levels have to switch it on again.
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
    // Models are matched by substring: "iPhone8,1" contains "iPhone8" and gives Medium, while
    // "iPhone12,1" contains none of the listed parts and gives High.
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
