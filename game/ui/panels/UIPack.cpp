/*
 * Shows the player's equipment, pockets and two stats, and turns button clicks into actions on the
 * selected pocket slot. Refresh redraws everything from MPlayer, while the property event redraws
 * the stats alone through RefreshInfo. The action buttons and their handlers go through Selected,
 * which treats an empty slot as no selection. Awake must prepare the list before Start fills it. A
 * split leaves the panel as a request that is answered later through its OnOk callback.
 */
#include "game/ui/panels/UIPack.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Delegate.h"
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

using InfoHandler = Skerrow::Delegate<void()>;

}  // namespace

void UIPack::Awake() {
    // A list or prefab name that is already set is kept; these are fallbacks.
    if (PackList.List.Get() == nullptr)
        PackList.List = PanelParts::FindList(*GetGameObject(), "PackList");
    if (PackList.PrefabName.empty())
        PackList.PrefabName = InventoryPanelTemplates::kSelectableSlot;
}

void UIPack::Start() {
    Refresh();
    // Subscribed after the first fill, so a selection made during it does not play the click
    // sound.
    PackList.OnSelect.Subscribe(Skerrow::Delegate<void(ItemSlot*)>(this, &UIPack::OnSelectItem));
    const std::pair<tw::ui::Button*, void (UIPack::*)()> wiring[] = {
        {BtnDiscard.Get(), &UIPack::OnClickDiscard}, {BtnSplit.Get(), &UIPack::OnClickSplit},
        {BtnUse.Get(), &UIPack::OnClickUse},         {BtnEquip.Get(), &UIPack::OnClickEquip},
        {BtnClose.Get(), &UIPack::OnBtnClose},
    };
    // Pairs each button present with its handler and keeps the token for OnDestroy. The member
    // pointer is copied into the closure because the wiring array ends with Start.
    for (const auto& [button, action] : wiring)
        if (button != nullptr)
            mTokens.emplace_back(
                button, button->OnClick().AddListener([this, a = action] { (this->*a)(); }));
}

void UIPack::OnEnable() {
    if (GameEvent* events = GameEvent::Instance()) {
        // A delegate built from the same object and method matches the earlier one, so the removal
        // here prevents a double subscription and OnDisable can build its own.
        const InfoHandler handler(this, &UIPack::RefreshInfo);
        events->OnPlayerPropertiesChanged.Unsubscribe(handler);
        events->OnPlayerPropertiesChanged.Subscribe(handler);
    }
}

void UIPack::OnDisable() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnPlayerPropertiesChanged.Unsubscribe(InfoHandler(this, &UIPack::RefreshInfo));
}

void UIPack::OnDestroy() {
    for (const auto& [button, token] : mTokens)
        button->OnClick().RemoveListener(token);
    mTokens.clear();
    PackList.Clear();
}

void UIPack::Refresh() {
    MPlayer* player = MPlayer::Instance();
    if (player == nullptr) {
        tw::Log::Error("UIPack.Refresh: no player", this);
        return;
    }
    if (EquipList.size() < player->EquipSlotList.size())
        tw::Log::Error("UIPack.Refresh: fewer equip views than equip slots", this);
    // Runs over the views, not the slots: with 5 views and 4 slots the last view gets null, and
    // with 3 views the fourth slot is logged as an error and not shown.
    for (size_t i = 0; i < EquipList.size(); ++i)
        if (UIItemSlot* view = EquipList[i].Get())
            view->SetData(
                i < player->EquipSlotList.size() ? player->EquipSlotList[i].get() : nullptr, false);
    PackList.UpdateList(&player->PocketSlotList);
    RefreshInfo();
    RefreshButtonList();
}

void UIPack::RefreshInfo() {
    const MPlayer* player = MPlayer::Instance();
    // Without a player or properties the last texts stay.
    if (player == nullptr || !player->Properties)
        return;
    if (tw::ui::Text* att = Att.Get())
        att->SetText(tw::Format("攻击：{0}", player->Properties->Atk));
    if (tw::ui::Text* def = Def.Get())
        def->SetText(tw::Format("防御：{0}", player->Properties->Def));
}

void UIPack::RefreshButtonList() {
    ItemSlot* slot = Selected();
    // Guards the slot accesses below, so with nothing selected the four action buttons are hidden
    // without touching a null slot.
    const bool any = slot != nullptr;
    PanelParts::Show(BtnDiscard.Get(), any);
    PanelParts::Show(BtnSplit.Get(), any && slot->Count > 1);
    PanelParts::Show(BtnUse.Get(), any && slot->CanUse());
    DataItem* row = any ? slot->Data() : nullptr;
    PanelParts::Show(BtnEquip.Get(), row != nullptr && row->Type == EItemType::Equip);
}

// The argument is ignored; RefreshButtonList asks Selected again, so picking an empty slot hides
// the action buttons.
void UIPack::OnSelectItem(ItemSlot*) {
    RefreshButtonList();
    PanelParts::PlayClick();
}

void UIPack::OnClickDiscard() {
    if (ItemSlot* slot = Selected())
        MPlayerUtility::DiscardItem(slot);
}

void UIPack::OnClickSplit() {
    ItemSlot* slot = Selected();
    // Checked again at the click, since the stack may have shrunk after the button was last
    // refreshed.
    if (slot == nullptr || slot->Count <= 1)
        return;
    // The event passes a bare pointer and the answer comes later, so mSplit keeps the request
    // alive after this method returns.
    mSplit = std::make_shared<UIItemSplitData>();
    mSplit->Slot = slot;
    mSplit->IsDiscard = false;
    mSplit->OnOk.Subscribe(Skerrow::Delegate<void(UIItemSplitData*, int32_t)>(
        [](UIItemSplitData* rRequest, int32_t nNum) {
            // Looks the player up when the answer arrives and takes the slot from the request, so
            // a selection changed meanwhile does not matter.
            if (MPlayer* player = MPlayer::Instance())
                player->DoSplitItem(rRequest->Slot, nNum);
        }));
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastItemSplitUI(mSplit.get());
}

void UIPack::OnClickUse() {
    PocketSlotActions::Use(Selected());
}

void UIPack::OnClickEquip() {
    PocketSlotActions::Equip(Selected());
}

void UIPack::OnBtnClose() {
    PocketSlotActions::Close();
}

ItemSlot* UIPack::Selected() const {
    ItemSlot* slot = PackList.CurSelect();
    return slot != nullptr && !slot->IsEmpty() ? slot : nullptr;
}

}  // namespace Game::Tidewend
