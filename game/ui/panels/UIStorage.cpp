/*
 * Shows the player's pocket beside the current building's slots and offers actions on the selected
 * one. Refresh binds both lists and then the buttons; a later pick goes through OnSelectPack or
 * OnSelectStorage, which record the list last used, clear the other one and update the buttons.
 * The actions read their slot through Selected, which follows mIsPackLastSelectList. The current
 * building is picked up in Refresh and dropped in OnDisable, so Refresh has to run after the panel
 * is shown again.
 */
#include "game/ui/panels/UIStorage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Delegate.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/data/DataItem.h"
#include "game/data/DataItemEquip.h"
#include "game/hub/GameEvent.h"
#include "game/hub/UIItemSplitData.h"
#include "game/player/MPlayer.h"
#include "game/player/MPlayerUtility.h"
#include "game/ui/panels/InventoryPanelTemplates.h"
#include "game/ui/panels/PanelParts.h"
#include "game/ui/panels/PocketSlotActions.h"

namespace Game::Tidewend {

namespace {

using SelectHandler = Skerrow::Delegate<void(ItemSlot*)>;

}  // namespace

void UIStorage::Awake() {
    const std::pair<SlotList*, const char*> lists[] = {{&PackList, "PackList"},
                                                       {&StorageList, "StorageList"}};
    for (const auto& [list, name] : lists) {
        if (list->List.Get() == nullptr)
            list->List = PanelParts::FindList(*GetGameObject(), name);
        if (list->PrefabName.empty())
            list->PrefabName = InventoryPanelTemplates::kSelectableSlot;
    }
}

void UIStorage::Start() {
    PackList.OnSelect.Subscribe(SelectHandler(this, &UIStorage::OnSelectPack));
    StorageList.OnSelect.Subscribe(SelectHandler(this, &UIStorage::OnSelectStorage));
    const std::pair<tw::ui::Button*, void (UIStorage::*)()> wiring[] = {
        {BtnDiscard.Get(), &UIStorage::OnClickDiscard}, {BtnSplit.Get(), &UIStorage::OnClickSplit},
        {BtnUse.Get(), &UIStorage::OnClickUse},         {BtnEquip.Get(), &UIStorage::OnClickEquip},
        {BtnClose.Get(), &UIStorage::OnBtnClose},
    };
    for (const auto& [button, action] : wiring)
        if (button != nullptr)
            mTokens.emplace_back(
                button, button->OnClick().AddListener([this, a = action] { (this->*a)(); }));
}

void UIStorage::OnDisable() {
    // The box's views stop listening while its slots still live: the piece may be taken
    // down while the panel is hidden.
    StorageList.Clear();
    // While this is null, a late answer from the split dialog for a storage slot does nothing.
    mCurrentBuilding = nullptr;
}

void UIStorage::OnDestroy() {
    for (const auto& [button, token] : mTokens)
        button->OnClick().RemoveListener(token);
    mTokens.clear();
    PackList.Clear();
    StorageList.Clear();
}

void UIStorage::Refresh() {
    MBuilding* building = MBuilding::Instance();
    GameBuildingEditor* editor = building ? building->BuildingEditor.get() : nullptr;
    mCurrentBuilding = editor ? editor->CurrentBuilding : nullptr;
    if (mCurrentBuilding != nullptr) {
        // The building's slots are set up before its list is bound, so the entries are made from
        // the prepared list.
        mCurrentBuilding->InitSlotList();
        StorageList.UpdateList(&mCurrentBuilding->SlotList);
    } else {
        StorageList.UpdateList(static_cast<const SlotList::SharedList*>(nullptr));
    }
    MPlayer* player = MPlayer::Instance();
    PackList.UpdateList(player ? &player->PocketSlotList
                               : static_cast<const SlotList::SharedList*>(nullptr));
    // Comes last because the buttons depend on the selection as it stands after both lists are
    // bound.
    RefreshButtonList();
}

void UIStorage::RefreshButtonList() {
    ItemSlot* slot = Selected();
    const bool any = slot != nullptr;
    // A single usable pocket item shows discard and use but not split, since 1 > 1 is false. A
    // stack of 5 in storage shows discard and split, but neither use nor equip.
    const bool pocket = any && mIsPackLastSelectList;
    PanelParts::Show(BtnDiscard.Get(), any);
    PanelParts::Show(BtnSplit.Get(), any && slot->Count > 1);
    PanelParts::Show(BtnUse.Get(), pocket && slot->CanUse());
    DataItem* row = pocket ? slot->Data() : nullptr;
    PanelParts::Show(BtnEquip.Get(), row != nullptr && row->Type == EItemType::Equip);
}

void UIStorage::OnSelectItem(ItemSlot*) {
    RefreshButtonList();
}

void UIStorage::OnSelectPack(ItemSlot* rSlot) {
    // Ignoring null keeps a cleared selection from switching the active list or clearing the other
    // one.
    if (rSlot == nullptr)
        return;
    // Set before OnSelectItem, because RefreshButtonList finds the slot through this flag; with
    // the old value it would look in the other list.
    mIsPackLastSelectList = true;
    StorageList.ClearSelect();
    OnSelectItem(rSlot);
    PanelParts::PlayClick();
}

void UIStorage::OnSelectStorage(ItemSlot* rSlot) {
    if (rSlot == nullptr)
        return;
    mIsPackLastSelectList = false;
    PackList.ClearSelect();
    OnSelectItem(rSlot);
    PanelParts::PlayClick();
}

void UIStorage::OnClickDiscard() {
    if (ItemSlot* slot = Selected())
        MPlayerUtility::DiscardItem(slot);
}

void UIStorage::OnClickSplit() {
    ItemSlot* slot = Selected();
    if (slot == nullptr)
        return;
    // The broadcast passes a bare pointer, so mSplit keeps the request alive while the dialog is
    // open. Another split replaces it.
    mSplit = std::make_shared<UIItemSplitData>();
    mSplit->Slot = slot;
    mSplit->IsDiscard = false;
    if (mIsPackLastSelectList) {
        // The two lists split through different owners, chosen now from the flag: a pocket slot
        // through the player, a storage slot through its building. Later selections do not change
        // the handler already attached.
        mSplit->OnOk.Subscribe(Skerrow::Delegate<void(UIItemSplitData*, int32_t)>(
            [](UIItemSplitData* rRequest, int32_t nNum) {
                if (MPlayer* player = MPlayer::Instance())
                    player->DoSplitItem(rRequest->Slot, nNum);
            }));
    } else {
        // The building is read when the dialog answers; the panel may be closed by then.
        mSplit->OnOk.Subscribe(Skerrow::Delegate<void(UIItemSplitData*, int32_t)>(
            [self = tw::Ref<UIStorage>(this)](UIItemSplitData* rRequest, int32_t nNum) {
                // The reference yields null once the panel is destroyed, so the answer is dropped
                // instead of reaching a dead object.
                UIStorage* panel = self.Get();
                if (panel != nullptr && panel->mCurrentBuilding != nullptr)
                    panel->mCurrentBuilding->DoSplitItem(rRequest->Slot, nNum);
            }));
    }
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastItemSplitUI(mSplit.get());
}

void UIStorage::OnClickUse() {
    PocketSlotActions::Use(Selected());
}

void UIStorage::OnClickEquip() {
    PocketSlotActions::Equip(Selected());
}

void UIStorage::OnBtnClose() {
    PocketSlotActions::Close();
}

ItemSlot* UIStorage::Selected() {
    ItemSlot* slot = LastSelectList().CurSelect();
    // A slot can run empty while still selected, for instance after its item is discarded. It then
    // counts as no selection, which hides the buttons at their next refresh and makes discard and
    // split do nothing.
    return slot != nullptr && !slot->IsEmpty() ? slot : nullptr;
}

}  // namespace Game::Tidewend
