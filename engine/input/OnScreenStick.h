#pragma once

#include "engine/core/Math.h"

namespace tw {

// A stick for touch screens: pressing sets its centre, dragging moves the knob up to
// `radius` pixels away, releasing lets it spring back. Its value is the knob's offset
// over the radius (length at most 1, +y up).
class OnScreenStick {
  public:
    explicit OnScreenStick(float radius = 80.0f);

    float Radius() const { return mRadius; }
    // Radii of 1 pixel or less are refused.
    void SetRadius(float radius);

    void Press(int pointerId, Vector2 screen);
    // Only the pointer that pressed moves it.
    void Drag(int pointerId, Vector2 screen);
    void Release(int pointerId);
    bool IsHeld() const { return mPointer != kNone; }
    int PointerId() const { return mPointer; }
    Vector2 Centre() const { return mCentre; }
    Vector2 Value() const { return mValue; }

  private:
    static constexpr int kNone = -1000;
    float mRadius;
    int mPointer = kNone;
    Vector2 mCentre;
    Vector2 mValue;
};

}  // namespace tw
