/*
 * Leads the player through catching an object by a chain of callbacks. OnEnter spawns the floating
 * object and wires the quick slot, the slot's touch wires the held tool's control, and the
 * control's press subscribes to the hub's add-item event. The first item added after that ends the
 * step, whatever its id or count. mListening records whether the subscription stands, and the
 * event, OnLeave and the destructor all release it through StopListening.
 */
#include "game/ui/GuideStepGetFloating.h"

#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/ui/guide/IGuideScreen.h"
#include "game/ui/guide/UIGuide.h"

namespace Game::Tidewend {

namespace {

using AddHandler = Skerrow::Delegate<void(int32_t, int32_t)>;

}  // namespace

void GuideStepGetFloating::OnEnter() {
    IGuideScreen* screen = IGuideScreen::Get();
    if (screen != nullptr) {
        Floating = screen->SpawnGuideFloating();
        if (tw::Transform* floating = Floating.Get())
            screen->LookAt(floating->GetPosition());
    }
    State = ECreateBuildingStep::SelectQuickItem;
    if (screen == nullptr)
        return;
    tw::ui::RectTransform* view = screen->QuickItemView(kQuickSlot);
    mParts.Add(view, nullptr, [this] { OnSelectQuickItem(); });
    if (UIGuide* guide = screen->Guide(); guide != nullptr && view != nullptr)
        guide->Show(view, true, true, false);
}

void GuideStepGetFloating::OnSelectQuickItem() {
    IGuideScreen* screen = IGuideScreen::Get();
    if (screen == nullptr)
        return;
    tw::ui::RectTransform* icon = screen->HoldItemIcon();
    mParts.Add(
        icon, [this] { OnPushDown(); }, nullptr);
    if (UIGuide* guide = screen->Guide(); guide != nullptr && icon != nullptr)
        guide->Show(icon, false, true, false);
    if (tw::Transform* floating = Floating.Get())
        screen->LookAt(floating->GetPosition() - tw::Vector3(0.0f, kLookLower, 0.0f));
}

void GuideStepGetFloating::OnPushDown() {
    // The control can be pressed many times before an item arrives; the flag keeps that to one
    // subscription.
    if (mListening)
        return;
    if (GameEvent* events = GameEvent::Instance()) {
        events->OnAddItem.Subscribe(AddHandler(this, &GuideStepGetFloating::GameEvent_OnAddItem));
        mListening = true;
    }
}

void GuideStepGetFloating::GameEvent_OnAddItem(int32_t, int32_t) {
    StopListening();
    mParts.Remove();
    if (IGuideScreen* screen = IGuideScreen::Get())
        if (UIGuide* guide = screen->Guide())
            guide->Hide();
    State = ECreateBuildingStep::Completed;
}

void GuideStepGetFloating::StopListening() {
    if (!mListening)
        return;
    mListening = false;
    // This also runs from the destructor, when the hub may be gone, so the stored reference is
    // read and a null one skips the call. The delegate is built afresh, so removal relies on a
    // match by object and method.
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnAddItem.Unsubscribe(AddHandler(this, &GuideStepGetFloating::GameEvent_OnAddItem));
}

void GuideStepGetFloating::OnLeave() {
    StopListening();
    mParts.Remove();
    Floating = nullptr;
}

}  // namespace Game::Tidewend
