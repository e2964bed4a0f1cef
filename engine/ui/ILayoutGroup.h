#pragma once

namespace tw::ui {

class RectTransform;

// A component that places the children of its object's rect (after that rect is laid
// out, before the children lay out their own).
class ILayoutGroup {
  public:
    virtual ~ILayoutGroup() = default;
    virtual void PlaceChildren(RectTransform& self) = 0;
};

}  // namespace tw::ui
