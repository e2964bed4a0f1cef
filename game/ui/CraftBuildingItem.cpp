/*
 * Leads the player through crafting a first building: open the craft list, select the building
 * pointed at, press craft. State holds the current step, and each Enter method sets it, swaps the
 * listeners and has the guide point at the next control, at once or after a delay. The listeners
 * drive the steps forward, while closing the panel or selecting something else leads back. A
 * finished craft ends it and removes the listeners.
 */
#include "game/ui/CraftBuildingItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/Delegate.h"
#include "game/data/DataItem.h"
#include "game/data/EItemType.h"
#include "game/ui/guide/IGuideScreen.h"
#include "game/ui/guide/UIGuide.h"
#include "game/ui/panels/UICraft.h"
#include "game/ui/panels/UIQuickCreateCraft.h"

namespace Game::Tidewend {

namespace {

using ItemHandler = Skerrow::Delegate<void(DataItem*)>;

UIGuide* ScreenGuide() {
    IGuideScreen* screen = IGuideScreen::Get();
    return screen != nullptr ? screen->Guide() : nullptr;
}

UIQuickCreateCraft* Panel() {
    IGuideScreen* screen = IGuideScreen::Get();
    return screen != nullptr ? screen->QuickCreateCraft() : nullptr;
}

// A null target is accepted and leaves the guide as it was, so callers can pass on a button they
// did not find.
void Point(tw::Component* rTarget, bool bOnlyHorizontal) {
    UIGuide* guide = ScreenGuide();
    if (guide == nullptr || rTarget == nullptr)
        return;
    if (tw::ui::RectTransform* rect = tw::ui::RectTransform::Of(rTarget->GetGameObject()))
        guide->Show(rect, false, false, bOnlyHorizontal);
}

}  // namespace

void CraftBuildingItem::EnterOpenCraftList() {
    State = ECraftBuildingItemStep::OpenCraftList;
    UnbindClose();
    UnbindSelect();
    BindOpen();
    if (IGuideScreen* screen = IGuideScreen::Get())
        Point(screen->CraftListButton(), false);
}

void CraftBuildingItem::OnClickOpenCraftList() {
    EnterSelectBuilding();
}

void CraftBuildingItem::OnClickClose() {
    if (!IsCompleted())
        EnterOpenCraftList();
}

// Also entered again from OnSelect after a wrong choice, which is why the Craft listener is
// dropped here. Listening starts at once; only the pointing waits for kSelectDelay.
void CraftBuildingItem::EnterSelectBuilding() {
    State = ECraftBuildingItemStep::SelectBuilding;
    UnbindOpen();
    UnbindCraft();
    BindClose();
    BindSelect();
    Skerrow::CoroutineManager::Start(
        WaitThen(weak_from_this(), kSelectDelay, ECraftBuildingItemStep::SelectBuilding));
}

void CraftBuildingItem::OnSelect(DataItem* rItem) {
    // SelectItem is set when the finger first points at a building, so a choice made before that
    // leads back to selecting. The null test keeps an empty choice from matching an unset
    // SelectItem. Rows are compared by address, not by content.
    if (rItem != nullptr && rItem == SelectItem)
        EnterCraft();
    else
        EnterSelectBuilding();
}

void CraftBuildingItem::EnterCraft() {
    State = ECraftBuildingItemStep::Craft;
    // The select and close listeners stay bound, so the player can still change the choice or
    // close the panel during this step.
    BindCraft();
    Skerrow::CoroutineManager::Start(
        WaitThen(weak_from_this(), kCraftDelay, ECraftBuildingItemStep::Craft));
}

void CraftBuildingItem::OnCraft(DataItem*) {
    // Set before the rest, so a wait still running finds another state and leaves the guide
    // hidden. The crafted item is not looked at: crafting any item completes the step.
    State = ECraftBuildingItemStep::Completed;
    if (UIGuide* guide = ScreenGuide())
        guide->Hide();
    UnbindAll();
}

// The weak pointer lets the item be destroyed during the wait, and the arguments are taken by
// value because the coroutine outlives the call. The item must be owned by a shared_ptr, or
// weak_from_this gives nothing to lock.
tw::Routine CraftBuildingItem::WaitThen(std::weak_ptr<CraftBuildingItem> rSelf, float fSeconds,
                                        ECraftBuildingItemStep nState) {
    co_await tw::WaitForSeconds{fSeconds};
    std::shared_ptr<CraftBuildingItem> self = rSelf.lock();
    // A step that moved on meanwhile keeps the finger where its new state put it.
    if (!self || self->State != nState)
        co_return;
    if (nState == ECraftBuildingItemStep::SelectBuilding)
        self->PointAtFirstBuilding();
    else
        self->PointAtCraftButton();
}

void CraftBuildingItem::PointAtFirstBuilding() {
    UIQuickCreateCraft* panel = Panel();
    if (panel == nullptr)
        return;
    // The first entry of type Building in list order wins. If there is none, SelectItem and the
    // finger stay as they were.
    for (const auto& entry : panel->CraftListAll.ContentList()) {
        auto* item = entry.Get();
        if (item == nullptr || item->Data == nullptr || item->Data->Type != EItemType::Building)
            continue;
        SelectItem = item->Data;
        Point(item, false);
        return;
    }
}

void CraftBuildingItem::PointAtCraftButton() {
    UIQuickCreateCraft* panel = Panel();
    if (panel == nullptr)
        return;
    // The panel's own button is preferred; the one in its Craft part is the fallback.
    tw::ui::Button* button = panel->BtnCraft.Get();
    if (button == nullptr)
        if (UICraft* craft = panel->Craft.Get())
            button = craft->BtnCraft.Get();
    Point(button, true);
}

void CraftBuildingItem::BindOpen() {
    UnbindOpen();
    IGuideScreen* screen = IGuideScreen::Get();
    tw::ui::Button* button = screen != nullptr ? screen->CraftListButton() : nullptr;
    if (button == nullptr)
        return;
    // The button is remembered so that UnbindOpen removes the listener from the same one, even if
    // the screen returns another by then. The lambda holds a raw this, so it must be removed while
    // this object lives.
    mOpenButton = button;
    mOpenToken = button->OnClick().AddListener([this] { OnClickOpenCraftList(); });
}

void CraftBuildingItem::UnbindOpen() {
    if (tw::ui::Button* button = mOpenButton.Get())
        button->OnClick().RemoveListener(mOpenToken);
    mOpenButton = nullptr;
}

void CraftBuildingItem::BindClose() {
    // Unbinding first keeps a repeated Bind from adding a second listener, which would handle one
    // click twice.
    UnbindClose();
    UIQuickCreateCraft* panel = Panel();
    tw::ui::Button* button = panel != nullptr ? panel->BtnClose.Get() : nullptr;
    if (button == nullptr)
        return;
    mCloseButton = button;
    mCloseToken = button->OnClick().AddListener([this] { OnClickClose(); });
}

void CraftBuildingItem::UnbindClose() {
    if (tw::ui::Button* button = mCloseButton.Get())
        button->OnClick().RemoveListener(mCloseToken);
    mCloseButton = nullptr;
}

void CraftBuildingItem::BindSelect() {
    UnbindSelect();
    UIQuickCreateCraft* panel = Panel();
    if (panel == nullptr)
        return;
    mSelectPanel = panel;
    panel->CraftListAll.OnSelect.Subscribe(ItemHandler(this, &CraftBuildingItem::OnSelect));
}

void CraftBuildingItem::UnbindSelect() {
    // Builds a new handler equal to the subscribed one: object and method must be the same pair as
    // in BindSelect for it to be found.
    if (UIQuickCreateCraft* panel = mSelectPanel.Get())
        panel->CraftListAll.OnSelect.Unsubscribe(ItemHandler(this, &CraftBuildingItem::OnSelect));
    mSelectPanel = nullptr;
}

void CraftBuildingItem::BindCraft() {
    UnbindCraft();
    UIQuickCreateCraft* panel = Panel();
    UICraft* craft = panel != nullptr ? panel->Craft.Get() : nullptr;
    if (craft == nullptr)
        return;
    mCraftPanel = craft;
    craft->OnCraft.Subscribe(ItemHandler(this, &CraftBuildingItem::OnCraft));
}

void CraftBuildingItem::UnbindCraft() {
    if (UICraft* craft = mCraftPanel.Get())
        craft->OnCraft.Unsubscribe(ItemHandler(this, &CraftBuildingItem::OnCraft));
    mCraftPanel = nullptr;
}

void CraftBuildingItem::UnbindAll() {
    UnbindOpen();
    UnbindClose();
    UnbindSelect();
    UnbindCraft();
}

}  // namespace Game::Tidewend
