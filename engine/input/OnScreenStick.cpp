/*
 * Tracks one finger at a time from Press through Drag to Release, turning its distance from the
 * first touch point into a value; calls from other pointers are ignored.
 */
#include "engine/input/OnScreenStick.h"

#include <cmath>

namespace tw {

OnScreenStick::OnScreenStick(float radius) : mRadius(radius > 1.0f ? radius : 80.0f) {}

void OnScreenStick::SetRadius(float radius) {
    if (std::isfinite(radius) && radius > 1.0f)
        mRadius = radius;
}

void OnScreenStick::Press(int pointerId, Vector2 screen) {
    if (IsHeld())
        return;
    mPointer = pointerId;
    mCentre = screen;
    mValue = {};
}

void OnScreenStick::Drag(int pointerId, Vector2 screen) {
    if (pointerId != mPointer)
        return;
    Vector2 d = (screen - mCentre) / mRadius;
    float m = d.Magnitude();
    // With a radius of 80, a drag of 120 pixels gives 1.5, cut to 1.
    mValue = m > 1.0f ? d / m : d;
}

void OnScreenStick::Release(int pointerId) {
    if (pointerId != mPointer)
        return;
    mPointer = kNone;
    mValue = {};
}

}  // namespace tw
