/*
 * Lists craftable items by category and all together, shows the chosen item's detail and makes one
 * unit per craft request. A pick in CraftListType fills CraftList, a pick in either item list
 * opens the detail, and the detail's craft event leads to OnCraft, which runs its checks before it
 * touches the pack. The lists are fed from mTypes, mList and mAll, whose addresses go to
 * UpdateList. Each of these is rebuilt from the tables and the player's unlocks, and stays empty
 * when either is absent.
 */
#include "game/ui/panels/UIQuickCreateCraft.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/building/MBuilding.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/items/Item.h"
#include "game/player/MPlayer.h"
#include "game/ui/panels/PanelParts.h"

namespace Game::Tidewend {

namespace {

using UnlockHandler = Skerrow::Delegate<void(int32_t, bool)>;

void Tip(const std::string& rText) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastTips(rText);
}

}  // namespace

void UIQuickCreateCraft::Awake() {
    if (CraftListType.List.Get() == nullptr)
        CraftListType.List = PanelParts::FindList(*GetGameObject(), "CraftListType");
    if (CraftList.List.Get() == nullptr)
        CraftList.List = PanelParts::FindList(*GetGameObject(), "CraftList");
    if (CraftListAll.List.Get() == nullptr)
        CraftListAll.List = PanelParts::FindList(*GetGameObject(), "CraftListAll");
    if (CraftListType.PrefabName.empty())
        CraftListType.PrefabName = UICraftListTypeItem::kTemplateName;
    for (auto* list : {&CraftList, &CraftListAll})
        if (list->PrefabName.empty())
            list->PrefabName = UICraftListItem::kTemplateName;
}

void UIQuickCreateCraft::Start() {
    CraftListType.OnSelect.Subscribe(
        Skerrow::Delegate<void(DataCraftType*)>(this, &UIQuickCreateCraft::OnCraftListTypeSelect));
    // One delegate serves both item lists, so a pick in the category's list and a pick in the full
    // list open the same detail.
    const Skerrow::Delegate<void(DataItem*)> select(this, &UIQuickCreateCraft::OnCraftListSelect);
    CraftList.OnSelect.Subscribe(select);
    CraftListAll.OnSelect.Subscribe(select);
    if (UICraft* craft = Craft.Get()) {
        PanelParts::Show(craft, false);
        craft->OnCraft.Subscribe(
            Skerrow::Delegate<void(DataItem*)>(this, &UIQuickCreateCraft::OnCraft));
    }
    if (tw::ui::Button* close = BtnClose.Get())
        mCloseToken = close->OnClick().AddListener([this] { OnBtnClose(); });
}

void UIQuickCreateCraft::OnEnable() {
    if (GameEvent* events = GameEvent::Instance()) {
        const UnlockHandler handler(this, &UIQuickCreateCraft::OnCraftItemUnlock);
        // Unsubscribing first leaves a single subscription however often the panel is enabled, so
        // one unlock rebuilds the category list once.
        events->OnCraftItemUnlock.Unsubscribe(handler);
        events->OnCraftItemUnlock.Subscribe(handler);
    }
    if (Ad* ad = Ad::Instance())
        ad->DoIAd2(kAdRoute, true);
}

void UIQuickCreateCraft::OnDisable() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnCraftItemUnlock.Unsubscribe(
            UnlockHandler(this, &UIQuickCreateCraft::OnCraftItemUnlock));
}

void UIQuickCreateCraft::OnDestroy() {
    if (tw::ui::Button* close = BtnClose.Get())
        close->OnClick().RemoveListener(mCloseToken);
    CraftListType.Clear();
    CraftList.Clear();
    CraftListAll.Clear();
}

void UIQuickCreateCraft::OnCraftItemUnlock(int32_t, bool) {
    RefreshCraftTypeList();
}

void UIQuickCreateCraft::Refresh() {
    RefreshCraftListAll();
    PanelParts::Show(Craft.Get(), false);
}

void UIQuickCreateCraft::RefreshCraftListAll() {
    GameData* tables = GameSetting::Tables();
    const MPlayer* player = MPlayer::Instance();
    mAll.clear();
    if (tables != nullptr && player != nullptr) {
        for (DataCraftType* type : tables->CraftItemTypeList()) {
            if (type == nullptr)
                continue;
            // The filtered items are kept in the category row itself, so they are brought up to
            // date with the current unlocks just before being copied. Categories yielding 2, 0 and
            // 3 items give five entries in mAll, in category order.
            type->RefreshFilterdHandCraftItemList(*tables, player->UnlockCraftItems);
            mAll.insert(mAll.end(), type->FilterdHandCraftItemList.begin(),
                        type->FilterdHandCraftItemList.end());
        }
    }
    CraftListAll.UpdateList(&mAll);
}

void UIQuickCreateCraft::RefreshCraftTypeList() {
    GameData* tables = GameSetting::Tables();
    const MPlayer* player = MPlayer::Instance();
    mTypes.clear();
    if (tables != nullptr && player != nullptr) {
        for (DataCraftType* type : tables->CraftItemTypeList()) {
            if (type == nullptr)
                continue;
            type->RefreshFilterdHandCraftItemList(*tables, player->UnlockCraftItems);
            // A category with nothing unlocked gets no entry: yields of 2, 0 and 3 items leave two
            // categories in the list.
            if (!type->FilterdHandCraftItemList.empty())
                mTypes.push_back(type);
        }
    }
    CraftListType.UpdateList(&mTypes);
}

void UIQuickCreateCraft::OnCraftListTypeSelect(DataCraftType* rType) {
    // The open detail belongs to an earlier pick, perhaps from another category, so it is hidden
    // until an item is picked again.
    PanelParts::Show(Craft.Get(), false);
    PanelParts::Show(CraftListPlane.Get(), true);
    GameData* tables = GameSetting::Tables();
    const MPlayer* player = MPlayer::Instance();
    // Cleared ahead of the checks, so a null category or an absent module shows an empty list
    // instead of the previous category's items.
    mList.clear();
    if (rType != nullptr && tables != nullptr && player != nullptr) {
        rType->RefreshFilterdHandCraftItemList(*tables, player->UnlockCraftItems);
        mList = rType->FilterdHandCraftItemList;
    }
    CraftList.UpdateList(&mList);
}

void UIQuickCreateCraft::OnCraftListSelect(DataItem* rItem) {
    UICraft* craft = Craft.Get();
    // A null item means nothing is chosen: the detail closes, and no click sound is played.
    if (rItem == nullptr) {
        PanelParts::Show(craft, false);
        return;
    }
    PanelParts::Show(craft, true);
    if (craft != nullptr)
        craft->SetData(rItem);
    PanelParts::PlayClick();
}

void UIQuickCreateCraft::OnCraft(DataItem* rItem) {
    GameData* tables = GameSetting::Tables();
    MPlayer* player = MPlayer::Instance();
    // The recipe is found through the id of the item it makes. A null item or absent tables give
    // no recipe, and the press then ends without a tip.
    DataItemCraft* recipe = rItem != nullptr && tables != nullptr
                                ? tables->GetDataItemCraftFromItemId(rItem->Id)
                                : nullptr;
    if (recipe == nullptr || player == nullptr)
        return;
    // rItem cannot be null from here on, because a recipe is looked up just for a non-null item.
    const int32_t id = rItem->Id;
    // Ingredients are tested first, so a player short of both ingredients and the building is told
    // about the ingredients.
    if (!player->IsContain(recipe->Items())) {
        Tip(kMissingItemsTip);
        return;
    }
    // Zero or less means the recipe needs no building. Otherwise an absent building module counts
    // the same as the building not being there.
    const int32_t need = recipe->RequireBuildingItemId;
    if (need > 0) {
        const MBuilding* building = MBuilding::Instance();
        if (building == nullptr || !building->ContainFromBuildingItemId(need)) {
            const DataItem* row = tables->GetDataItemFromItemId(need);
            // The tip names the building from its item row and falls back to the number: a need of
            // 205 without a row reads 缺少关键建筑 【205】.
            Tip(row != nullptr ? "缺少关键建筑 【" + row->Name + "】"
                               : tw::Format("缺少关键建筑 【{0}】", need));
            return;
        }
    }
    // Tested before paying: a unit that would fit only once the ingredients are gone is
    // refused.
    if (player->CalcAddItemOverflowCount(Item(id, 1)) > 0) {
        Tip(kPackFullTip);
        return;
    }
    // Payment starts after the last refusal, so a refused press costs nothing.
    player->RemoveItem(recipe->Items(), false);
    Item made(id, 1);
    ItemSlot* slot = player->AddItem(made, false);
    GameEvent* events = GameEvent::Instance();
    if (slot != nullptr && slot->Data() != nullptr) {
        // A building item is handed over for quick building and its slot selected before the
        // switch to the main UI is broadcast, so both are in place when listeners react.
        if (slot->Data()->Type == EItemType::Building) {
            player->SetQuickBuildingItemFromQuickCreating(slot);
            player->DoSelectItem(slot);
        }
        if (events != nullptr)
            events->BroadcastSwitchMainUI();
    }
    // Counted even if AddItem gave no slot back; in that case just the switch to the main UI is
    // skipped.
    if (events != nullptr)
        events->BroadcastStatCraftItem(id, 1);
}

void UIQuickCreateCraft::OnBtnClose() {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchMainUI();
}

tw::Routine UIQuickCreateCraft::DefaultSelectCraft(tw::Ref<UIQuickCreateCraft> rSelf) {
    // The panel may be destroyed during the wait, so rSelf is tested afterwards and the list is
    // reached through it.
    co_await tw::WaitForEndOfFrame{};
    if (!rSelf)
        co_return;
    const auto& entries = rSelf->CraftListAll.ContentList();
    if (!entries.empty())
        if (auto* first = entries.front().Get())
            first->OnClick();
}

}  // namespace Game::Tidewend
