#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace tw {
class Camera;
}

namespace tw::ui {

class Graphic;

// The topmost graphic under a point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    bool IsValid() const { return static_cast<bool>(gameObject); }
};

// One pointer's gesture as its handlers see it. Positions are screen pixels from the
// lower left corner; `delta` is the move of this event.
struct PointerEventData {
    int pointerId = -1;
    MouseButton button = MouseButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (its press handler), the one hit at the press, and
    // the one that takes the drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    const Camera* pressEventCamera = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    // A potential-drag handler may clear it: the drag then begins at the first move.
    bool useDragThreshold = true;

    // Inside a begin-drag handler: this object does not take the drag; it goes on to the
    // nearest parent with a drag handler (a scroll view around a list entry).
    void DeclineDrag() { mDeclined = true; }
    bool DragDeclined() const { return mDeclined; }

  private:
    friend class EventSystem;
    bool mDeclined = false;
    bool mPressed = false;
    bool mInUse = false;
};

}  // namespace tw::ui
