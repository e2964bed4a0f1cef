/*
 * Feeds one pointer's press, drag and release to the shared touch stick and mirrors its value on
 * the knob. mPointer holds the owner from press to release, and events from other pointers are
 * ignored.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputAdapter.h"
#include "engine/input/OnScreenStick.h"
#include "engine/ui/Canvas.h"

namespace tw::ui {

namespace {
// Must match mPointer's initial value in the header, or the first press would be refused.
constexpr int kNone = -1000;
}

void OnScreenJoystick::SetRadius(float radius) {
    if (!(radius > 1.0f) || !std::isfinite(radius))
        return Log::Error("OnScreenJoystick: the radius must be above 1", this);
    mRadius = radius;
}

void OnScreenJoystick::OnPointerDown(PointerEventData& e) {
    if (!IsInteractableNow() || mPointer != kNone)
        return;
    OnScreenStick& stick = InputAdapter::TouchStick();
    // Scaled at each press, so a new radius or scale takes effect from the next one.
    stick.SetRadius(mRadius * Canvas::ReferenceScale());
    stick.Press(e.pointerId, e.position);
    mPointer = e.pointerId;
    ShowKnob();
}

void OnScreenJoystick::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void OnScreenJoystick::OnDrag(PointerEventData& e) {
    if (e.pointerId != mPointer)
        return;
    InputAdapter::TouchStick().Drag(e.pointerId, e.position);
    ShowKnob();
}

void OnScreenJoystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != mPointer)
        return;
    InputAdapter::TouchStick().Release(e.pointerId);
    mPointer = kNone;
    ShowKnob();
}

void OnScreenJoystick::OnDisable() {
    // A later pointer-up no longer matches mPointer, so without this the stick would stay held.
    if (mPointer != kNone)
        InputAdapter::TouchStick().Release(mPointer);
    mPointer = kNone;
    ShowKnob();
}

void OnScreenJoystick::ShowKnob() {
    RectTransform* knob = mKnob.Get();
    if (!knob)
        return;
    // A value of (0.5, 0) with radius 80 moves the knob 40 units right; without a pointer it
    // returns to the centre.
    Vector2 v = mPointer == kNone ? Vector2() : InputAdapter::TouchStick().Value();
    knob->SetAnchoredPosition(v * mRadius);
}

}  // namespace tw::ui
