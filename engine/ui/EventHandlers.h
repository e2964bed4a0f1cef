#pragma once

#include "engine/ui/PointerEventData.h"

// The pointer handlers a component can implement. Each event goes to the deepest object
// (from the hit object up) that has an active, enabled component implementing it, and
// there to every such component in component order.
namespace tw::ui {

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

// Goes to the object that took the press, wherever the pointer is.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Up over the object that took the press, with no drag begun.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

// At the press, to the object that would take a drag.
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

// Once the pointer has moved 10 reference units from the press.
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

// Every move while dragging, to the drag's object, also off it.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

// At the release, after the drop.
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// At the release of a drag, to what lies under the pointer, before the end of the drag.
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

}  // namespace tw::ui
