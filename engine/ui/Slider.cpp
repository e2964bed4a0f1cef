/*
 * Keeps a number inside a range, mirrors it into the anchors of a fill and a handle rect, and
 * turns pointer positions back into values. The value, range and whole-number setters all end in
 * Set, which cleans the value, updates the rects and then raises the event. Pointer input runs the
 * other way: screen point, fraction of the track, normalized value, Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransformUtility.h"

namespace tw::ui {

namespace {

bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

bool Vertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}

}  // namespace

float Slider::Clean(float value) const {
    value = std::clamp(value, mMin, mMax);
    // Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes
    // 4.
    if (mWholeNumbers)
        value = std::nearbyint(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value))
        return Log::Error("Slider: a value must be finite", this);
    value = Clean(value);
    if (value == mValue) {
        // The anchors are refreshed even for an equal value, because SetRange may have moved the
        // bounds around it.
        UpdateVisuals();
        return;
    }
    mValue = value;
    // The rects are updated before the event, so listeners find them matching the new value.
    UpdateVisuals();
    if (notify)
        mOnValueChanged.Invoke(mValue);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::GetNormalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    return mMax == mMin ? 0.0f : (mValue - mMin) / (mMax - mMin);
}

void Slider::SetNormalizedValue(float value) {
    if (!std::isfinite(value))
        return Log::Error("Slider: a value must be finite", this);
    SetValue(mMin + (mMax - mMin) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max) || min > max)
        return Log::Error("Slider: the range needs finite bounds, the minimum first", this);
    mMin = min;
    mMax = max;
    // Sending the current value through the setter clamps it and raises the event only if that
    // changed it: 8 in a new range of 0 to 5 becomes 5.
    SetValue(mValue);
}

void Slider::SetWholeNumbers(bool whole) {
    mWholeNumbers = whole;
    SetValue(mValue);
}

void Slider::SetDirection(SliderDirection direction) {
    mDirection = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    mFill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    mHandle = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = GetNormalizedValue();
    int axis = Vertical(mDirection) ? 1 : 0;
    // v is a copy with only the sliding axis replaced, so the other axis keeps its full 0 to 1
    // stretch.
    auto along = [&](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = mFill.Get()) {
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        Vector2 min = along({0, 0}, Reversed(mDirection) ? 1 - t : 0);
        Vector2 max = along({1, 1}, Reversed(mDirection) ? 1 : t);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = mHandle.Get()) {
        float at = Reversed(mDirection) ? 1 - t : t;
        handle->SetAnchors(along({0, 0}, at), along({1, 1}, at));
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The handle's parent serves as the track; failing that the fill's parent, then the slider's
    // own rect.
    if (RectTransform* handle = mHandle.Get())
        area = handle->ParentRect();
    if (!area && mFill.Get())
        area = mFill->ParentRect();
    if (!area)
        area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                     *area, e.position, e.pressEventCamera, local))
        return;
    Rect r = area->GetRect();
    bool vertical = Vertical(mDirection);
    float size = vertical ? r.height : r.width;
    if (size <= 0)
        return;
    // For a track with x = -50 and width 200, a local x of 10 gives 60 / 200 = 0.3.
    float t = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(mDirection) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (IsInteractableNow() && e.button == MouseButton::Left)
        FromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Small movements should already move the value, so the drag need not pass a threshold first.
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractableNow() && e.button == MouseButton::Left)
        FromPointer(e);
}

}  // namespace tw::ui
