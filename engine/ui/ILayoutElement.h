#pragma once

#include "engine/ui/RectTransform.h"

namespace tw::ui {

// A component that knows the size its content wants (a text, a grid), for the size
// fitter on the same object. `current` is the object's rect as laid out so far.
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual float PreferredSize(Axis axis, const Rect& current) = 0;
};

}  // namespace tw::ui
