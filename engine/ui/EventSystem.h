#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace tw::ui {

class RectTransform;

// Turns pointer events (Input::PointerEvents: the mouse is -1, touches 0, 1, ...) into
// handler calls, each pointer with a gesture of its own:
//   down      the press handler of the deepest object under the pointer that has one
//             (or else its click handler) takes the press; the deepest drag handler is
//             told of a potential drag;
//   move      once 10 reference units from the press the drag begins (a begin-drag
//             handler may decline it: it passes to the nearest parent drag handler),
//             then every move drags; the drag stays with its object off it too;
//   up        the up goes to the pressed object; a click follows when the pointer is
//             over it and no drag began; a drag drops on what lies under the pointer,
//             then ends on its object.
// An object that stops being active (or whose handlers are disabled) during a gesture
// gets no more of it: a lost drag ends without a drop.
class EventSystem {
  public:
    // The drag threshold in reference units.
    static constexpr float kDragThreshold = 10.0f;

    // Forgets every gesture (a new application).
    static void Reset();
    // The frame's pointer events, in order.
    static void ProcessFrame();
    // One event now (keys tapping a widget, tests).
    static void Process(const PointerEvent& event);
    // The pointer that keys tap widgets with (above every touch id).
    static constexpr int kKeyPointerId = 1000;
    // A press and release at a screen point, as one pointer.
    static void Tap(Vector2 screen, int pointerId);
    // A tap at the centre of an active widget (a key standing for a button); false when it
    // is absent or inactive.
    static bool TapCentre(const RectTransform* widget, int pointerId = kKeyPointerId);

    // The drag threshold in screen pixels for the canvas scale now.
    static float DragThresholdPixels();
    // The gesture of a pointer while it is down (null otherwise).
    static const PointerEventData* Pressed(int pointerId);
    // Whether a widget lies under the screen point.
    static bool IsOverWidget(Vector2 screen);

    // Runs `fn` on every active enabled component of `go` that implements H, in
    // component order (components added meanwhile included); false when there are none.
    template <class H>
    static bool Execute(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&));
    // The deepest object from `go` up that has an active enabled H.
    template <class H>
    static GameObject* FindHandler(GameObject* go);
    template <class H>
    static bool HasHandler(GameObject* go);
    // Execute on FindHandler(go); the object that took it, or null.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& e,
                                        void (H::*fn)(PointerEventData&));

  private:
    static PointerEventData& Data(int pointerId);
    static void Down(PointerEventData& d, Vector2 position, MouseButton button);
    static void Move(PointerEventData& d, Vector2 position);
    static void Up(PointerEventData& d, Vector2 position);
    static void Drag(PointerEventData& d);
    static void ForgetLost(PointerEventData& d);
    static bool Live(Component* c);
};

template <class H>
bool EventSystem::Execute(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    if (!go || !go->IsAlive() || !go->ActiveInHierarchy())
        return false;
    bool any = false;
    Ref<GameObject> keep(go);
    for (size_t i = 0; keep && i < go->ComponentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        H* h = dynamic_cast<H*>(c);
        if (!h || !Live(c))
            continue;
        any = true;
        (h->*fn)(e);
    }
    return any;
}

template <class H>
bool EventSystem::HasHandler(GameObject* go) {
    if (!go || !go->IsAlive() || !go->ActiveInHierarchy())
        return false;
    for (size_t i = 0, n = go->ComponentCount(); i < n; ++i) {
        Component* c = go->GetComponentAt(i);
        if (dynamic_cast<H*>(c) && Live(c))
            return true;
    }
    return false;
}

template <class H>
GameObject* EventSystem::FindHandler(GameObject* go) {
    for (; go; go = go->ParentObject()) {
        if (HasHandler<H>(go))
            return go;
    }
    return nullptr;
}

template <class H>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, PointerEventData& e,
                                          void (H::*fn)(PointerEventData&)) {
    GameObject* target = FindHandler<H>(go);
    if (target)
        Execute<H>(target, e, fn);
    return target;
}

}  // namespace tw::ui
