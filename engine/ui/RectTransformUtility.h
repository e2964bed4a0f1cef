#pragma once

#include "engine/core/Math.h"

namespace tw {
class Camera;
}

namespace tw::ui {

class RectTransform;

// Conversions between screen pixels (origin lower left), world points and a rect's
// local space. A null camera stands for an overlay canvas, whose world is the screen.
class RectTransformUtility {
  public:
    // The screen point of a world point (its z is dropped).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // Where the screen point meets the plane of the rect, in world space; false when the
    // view ray runs along the plane or points away from it.
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector3& world);
    // The same point in the rect's local space (x, y; the pivot is the origin).
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen,
                                             const Camera* camera);
    // The screen-aligned box around the rect's four corners.
    static Rect ScreenBounds(RectTransform& rect, const Camera* camera);
    // The box of `child`'s corners in the local space of `root`.
    static Rect CalculateRelativeBounds(RectTransform& root, RectTransform& child);
};

}  // namespace tw::ui
