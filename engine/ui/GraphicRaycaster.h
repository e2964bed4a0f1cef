#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace tw::ui {

class Canvas;

// Finds the graphics under a screen point, topmost first: the canvases front to back,
// within one the reverse of drawing order. A graphic counts when it is active, enabled
// and a hit target, its rect (or own test) holds the point, every mask above it holds
// the point, no canvas group above blocks hits, and every hit filter on it and its
// parents up to its canvas agrees. Its alpha does not matter.
class GraphicRaycaster {
  public:
    // The topmost hit; false when there is none.
    static bool RaycastTop(Vector2 screen, RaycastResult& out);
    // Every hit, topmost first (appended to `out`).
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
};

}  // namespace tw::ui
