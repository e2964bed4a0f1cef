#pragma once

#include "engine/core/Math.h"

namespace tw {
class Camera;
}

namespace tw::ui {

// A component that refines where a widget takes hits (a ring with a hole, a round
// button). Asked for the graphic's own object and each parent up to its canvas; a
// "no" lets the point pass on to what lies below.
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screen, const Camera* camera) = 0;
};

}  // namespace tw::ui
