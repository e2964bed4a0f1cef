/*
 * Routes left clicks and scripted presses through one interactable check before any call runs.
 */
#include "engine/ui/Button.h"

namespace tw::ui {

void Button::Press() {
    if (!IsInteractableNow())
        return;
    mPersistent.Invoke();
    mOnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left)
        return;
    Press();
}

}  // namespace tw::ui
