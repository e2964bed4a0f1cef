/*
 * Shows what one crafting building can make and turns a choice into a queued craft. Refresh takes
 * the building the editor currently points at, lists its unlocked crafts and, when nothing is
 * chosen yet, clicks the first. The choice is kept in mSelectItemId, which decides both the
 * ingredient list and whether the create button shows; creating queues the craft and then removes
 * its ingredients from the player. While the panel is enabled, events redraw the queue and the
 * ingredients. mBuilding is borrowed and dropped on disable, so Refresh has to run again before
 * the panel can act on a building.
 */
#include "game/ui/panels/UIBuildingCreate.h"

#include <algorithm>

#include "framework/core/Delegate.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/data/DataItem.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/panels/InventoryPanelTemplates.h"
#include "game/ui/panels/PanelParts.h"

namespace Game::Tidewend {

namespace {

using ChangeHandler = Skerrow::Delegate<void()>;
using AddHandler = Skerrow::Delegate<void(int32_t, int32_t)>;

// The returned pointer is the slot's first owner, so callers keep it in mCraftable or mRequire for
// as long as list rows point at it.
std::shared_ptr<ItemSlot> FreeSlot(int32_t nItemId, int32_t nCount) {
    auto slot = std::make_shared<ItemSlot>();
    slot->ItemId = nItemId;
    slot->Count = nCount;
    return slot;
}

void Tip(const char* rText) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastTips(rText);
}

}  // namespace

// Lists and prefab names are filled in only where they are still unset, so anything assigned
// beforehand wins over these defaults.
void UIBuildingCreate::Awake() {
    const tw::GameObject& root = *GetGameObject();
    if (PackList.List.Get() == nullptr)
        PackList.List = PanelParts::FindList(root, "PackList");
    if (BuildingItemList.List.Get() == nullptr)
        BuildingItemList.List = PanelParts::FindList(root, "BuildingItemList");
    if (RequireItemList.List.Get() == nullptr)
        RequireItemList.List = PanelParts::FindList(root, "RequireItemList");
    if (CreatingItemList.List.Get() == nullptr)
        CreatingItemList.List = PanelParts::FindList(root, "CreatingItemList");
    if (PackList.PrefabName.empty())
        PackList.PrefabName = UIItemSlot::kTemplateName;
    if (BuildingItemList.PrefabName.empty())
        BuildingItemList.PrefabName = InventoryPanelTemplates::kSelectableSlot;
    if (RequireItemList.PrefabName.empty())
        RequireItemList.PrefabName = UIItemSlotRequire::kTemplateName;
    if (CreatingItemList.PrefabName.empty())
        CreatingItemList.PrefabName = UIItemSlotCreating::kTemplateName;
}

void UIBuildingCreate::Start() {
    if (tw::ui::Button* create = UICreate.Get())
        mCreateToken = create->OnClick().AddListener([this] { OnClickCreate(); });
    if (tw::ui::Button* close = BtnClose.Get())
        mCloseToken = close->OnClick().AddListener([this] { OnBtnClose(); });
    // Subscribed before Refresh runs, because Refresh clicks the first entry and that choice has
    // to reach OnSelectBuildingItem.
    BuildingItemList.OnSelect.Subscribe(
        Skerrow::Delegate<void(ItemSlot*)>(this, &UIBuildingCreate::OnSelectBuildingItem));
    Refresh();
}

void UIBuildingCreate::OnEnable() {
    if (GameEvent* events = GameEvent::Instance()) {
        const ChangeHandler queue(this, &UIBuildingCreate::RefreshCreating);
        // Removing the handler before adding it keeps a single registration even if enabling runs
        // twice without a disable between.
        events->OnCreatingCraftChange.Unsubscribe(queue);
        events->OnCreatingCraftChange.Subscribe(queue);
        const AddHandler add(this, &UIBuildingCreate::OnAddItem);
        events->OnAddItem.Unsubscribe(add);
        events->OnAddItem.Subscribe(add);
    }
}

void UIBuildingCreate::OnDisable() {
    if (GameEvent* events = GameEvent::GInstance.Get()) {
        events->OnCreatingCraftChange.Unsubscribe(
            ChangeHandler(this, &UIBuildingCreate::RefreshCreating));
        events->OnAddItem.Unsubscribe(AddHandler(this, &UIBuildingCreate::OnAddItem));
    }
    // The rows point into the building's queue, which may go while the panel is hidden.
    CreatingItemList.Clear();
    // With the choice back at 0, the next Refresh picks the first entry again instead of keeping
    // an id that may belong to another building.
    mSelectItemId = 0;
    mBuilding = nullptr;
}

void UIBuildingCreate::OnDestroy() {
    if (tw::ui::Button* create = UICreate.Get())
        create->OnClick().RemoveListener(mCreateToken);
    if (tw::ui::Button* close = BtnClose.Get())
        close->OnClick().RemoveListener(mCloseToken);
    PackList.Clear();
    BuildingItemList.Clear();
    RequireItemList.Clear();
    CreatingItemList.Clear();
}

// The item and count are ignored: any add may complete the chosen craft's ingredients, so the list
// and the create button are both worked out again.
void UIBuildingCreate::OnAddItem(int32_t, int32_t) {
    RefreshRequire();
}

// Any missing link from MBuilding through the editor to CurrentBuilding ends as a null mBuilding.
// The pocket is still shown then, while the craft, queue and ingredient lists come out empty and
// the create button is hidden.
void UIBuildingCreate::Refresh() {
    MBuilding* building = MBuilding::Instance();
    GameBuildingEditor* editor = building ? building->BuildingEditor.get() : nullptr;
    mBuilding = editor ? editor->CurrentBuilding : nullptr;
    MPlayer* player = MPlayer::Instance();
    using Slots = ListViewControl<UIItemSlot, ItemSlot>::SharedList;
    PackList.UpdateList(player ? &player->PocketSlotList : static_cast<const Slots*>(nullptr));
    // The rows go before the slots they point into; emptying mCraftable first would leave them
    // pointing at freed slots.
    BuildingItemList.Clear();
    mCraftable.clear();
    if (mBuilding != nullptr) {
        DataItemBuilding* row = mBuilding->Data();
        if (tw::ui::Text* title = Title.Get())
            title->SetText(row != nullptr ? row->Name : std::string());
        GameData* tables = GameSetting::Tables();
        if (tables != nullptr && player != nullptr) {
            const std::vector<int32_t>& unlocked = player->UnlockCraftItems;
            // A craft is listed when it needs this building and its id is among the player's
            // unlocked ones. The slot's ItemId carries the craft row's id, not the id of a
            // product, and that is what later lands in mSelectItemId. For example, if crafts 3 and
            // 5 both need this building and only 5 is unlocked, the list gets one slot with ItemId
            // 5 and Count 1.
            for (const DataItemCraft& craft : tables->CraftTable)
                if (craft.RequireBuildingItemId == mBuilding->BuildingItemId &&
                    std::find(unlocked.begin(), unlocked.end(), craft.Id) != unlocked.end())
                    mCraftable.push_back(FreeSlot(craft.Id, 1));
        }
    }
    BuildingItemList.UpdateList(&mCraftable);
    RefreshCreating();
    // An earlier choice survives a repeated Refresh; only an empty one (0) is replaced. Going
    // through the entry's own click lets the default take the same path as a choice by the player.
    if (mSelectItemId == 0 && !BuildingItemList.ContentList().empty())
        if (auto* first = BuildingItemList.ContentList().front().Get())
            first->OnClick();
    // Needed even when no entry was clicked, so that an empty craft list also empties the
    // ingredients and hides the create button.
    RefreshRequire();
}

// Also the handler for queue changes, which can arrive before Refresh has set a building; the null
// branch then empties the list and hides its root.
void UIBuildingCreate::RefreshCreating() {
    if (mBuilding == nullptr) {
        CreatingItemList.UpdateList(
            static_cast<const ListViewControl<UIItemSlotCreating, ItemSlotCreating>::SharedList*>(
                nullptr));
        PanelParts::Show(CreatingItemRoot.Get(), false);
        return;
    }
    CreatingItemList.UpdateList(&mBuilding->CreatingCraftItems);
    PanelParts::Show(CreatingItemRoot.Get(), !mBuilding->CreatingCraftItems.empty());
}

void UIBuildingCreate::RefreshRequire() {
    // Same order as for the craftable slots: rows first, then the slots they show.
    RequireItemList.Clear();
    mRequire.clear();
    // Without a building, a choice or a known recipe, mRequire stays empty and the list is updated
    // to show nothing.
    if (mBuilding != nullptr && mSelectItemId > 0)
        if (std::optional<std::vector<Item>> parts =
                MBuildingState::GetCreateCraftRequire(mSelectItemId))
            for (const Item& part : *parts)
                mRequire.push_back(FreeSlot(part.Id, part.Count));
    RequireItemList.UpdateList(&mRequire);
    // The button is visible only while the craft can be made, so this has to be called after every
    // change to the choice, the building or the ingredients held.
    PanelParts::Show(UICreate.Get(), mSelectItemId > 0 && mBuilding != nullptr &&
                                         MBuildingState::CanCreateCraft(mSelectItemId));
}

void UIBuildingCreate::OnSelectBuildingItem(ItemSlot* rSlot) {
    if (rSlot == nullptr)
        return;
    // The selection is stored first because RefreshRequire reads it from the member.
    mSelectItemId = rSlot->ItemId;
    RefreshRequire();
}

void UIBuildingCreate::OnClickCreate() {
    if (mSelectItemId <= 0) {
        Tip(kChooseTip);
        return;
    }
    if (mBuilding == nullptr) {
        Tip(kChooseTip);
        return;
    }
    // Checked again although the button hides when the craft is impossible: the panel does not
    // listen for removed items, so the button can still be showing after ingredients have gone.
    if (!MBuildingState::CanCreateCraft(mSelectItemId)) {
        Tip(kMissingTip);
        return;
    }
    mBuilding->CreateCraft(mSelectItemId);
    // The ingredients are looked up afresh by craft id instead of being read from mRequire, which
    // exists only for display.
    if (MPlayer* player = MPlayer::Instance())
        if (std::optional<std::vector<Item>> parts =
                MBuildingState::GetCreateCraftRequire(mSelectItemId))
            player->RemoveItem(*parts, true);
    // The removal just made raises no handler here, so the ingredients and the button are redrawn
    // by hand. The queue rows are left to the OnCreatingCraftChange handler.
    RefreshRequire();
}

void UIBuildingCreate::OnBtnClose() {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchMainUI();
}

}  // namespace Game::Tidewend
