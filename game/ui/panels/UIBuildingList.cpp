/*
 * Lets the player pick which piece the building editor will place. Refresh rebuilds the list from
 * the unlocked crafts and DefaultSelect then reopens the piece already in use; selecting an entry
 * fills the UICraft detail beside the list. The detail's craft action comes back by name to the
 * handler registered in the constructor, which passes the shown item to OnBuildingCraft. That
 * stores the piece's id in the editor and asks for the main UI, as the close button does.
 */
#include "game/ui/panels/UIBuildingList.h"

#include "engine/core/Log.h"
#include "framework/core/Delegate.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/data/DataCraftType.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/panels/PanelParts.h"

namespace Game::Tidewend {

UIBuildingList::UIBuildingList() {
    // The by-name call carries no item, so the handler reads it from the detail. Without a detail
    // or a shown item it passes null, which OnBuildingCraft logs and ignores.
    AnswerMessage("OnBuildingCraft", [this] {
        UICraft* craft = BuildingCraft.Get();
        OnBuildingCraft(craft ? craft->Item : nullptr);
    });
}

void UIBuildingList::Awake() {
    if (Building.List.Get() == nullptr)
        Building.List = PanelParts::FindList(*GetGameObject(), "Building");
    if (Building.PrefabName.empty())
        Building.PrefabName = UICraftListItem::kTemplateName;
}

void UIBuildingList::Start() {
    Building.OnSelect.Subscribe(
        Skerrow::Delegate<void(DataItem*)>(this, &UIBuildingList::OnBuildingCraftListSelect));
    if (tw::ui::Button* close = BtnClose.Get())
        mCloseToken = close->OnClick().AddListener([this] { OnBtnClose(); });
}

void UIBuildingList::OnDestroy() {
    if (tw::ui::Button* close = BtnClose.Get())
        close->OnClick().RemoveListener(mCloseToken);
    Building.Clear();
}

// The craft type filters its items by the player's unlocked ids into its own list, which is copied
// here. If the tables, the type or the player is missing, the list is shown empty.
void UIBuildingList::Refresh() {
    GameData* tables = GameSetting::Tables();
    const MPlayer* player = MPlayer::Instance();
    DataCraftType* type = tables ? tables->BuildingCraftType() : nullptr;
    mList.clear();
    if (type != nullptr && player != nullptr) {
        type->RefreshFilterdHandCraftItemList(*tables, player->UnlockCraftItems);
        mList = type->FilterdHandCraftItemList;
    }
    Building.UpdateList(&mList);
    // Must follow UpdateList, since it searches the entries that call has just made.
    DefaultSelect();
}

// Finds the entry whose item id equals the player's current piece. With entries 12, 31 and 40 and
// current piece 31, the second is selected; with current piece 99 none matches, so the detail is
// hidden and nothing is selected.
void UIBuildingList::DefaultSelect() {
    const MPlayer* player = MPlayer::Instance();
    const int32_t current = player ? player->CurrentBuildingItem() : 0;
    using Entry = ListViewControl<UICraftListItem, DataItem>::Entry;
    Entry* found = nullptr;
    for (const tw::Ref<Entry>& ref : Building.ContentList()) {
        Entry* entry = ref.Get();
        if (entry != nullptr && entry->Data != nullptr && entry->Data->Id == current) {
            found = entry;
            break;
        }
    }
    PanelParts::Show(BuildingCraft.Get(), found != nullptr);
    if (found != nullptr)
        Building.OnListItemSelect(found);
}

void UIBuildingList::OnBuildingCraftListSelect(DataItem* rItem) {
    UICraft* craft = BuildingCraft.Get();
    if (rItem == nullptr || craft == nullptr)
        return;
    // The detail is filled before it is shown, so it never appears with the previous piece's
    // recipe.
    craft->SetData(rItem);
    PanelParts::Show(craft, true);
    PanelParts::PlayClick();
}

void UIBuildingList::OnBuildingCraft(DataItem* rItem) {
    MBuilding* building = MBuilding::Instance();
    GameBuildingEditor* editor = building ? building->BuildingEditor.get() : nullptr;
    if (rItem == nullptr || editor == nullptr) {
        tw::Log::Error("UIBuildingList.OnBuildingCraft: no piece or no building editor", this);
        return;
    }
    // The id is set before the broadcast, so whatever reacts to the switch already finds the new
    // piece in the editor.
    editor->SetCurrentBuildingItemId(rItem->Id);
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchMainUI();
}

void UIBuildingList::OnBtnClose() {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchMainUI();
}

}  // namespace Game::Tidewend
