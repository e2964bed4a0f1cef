/*
 * Turns raw pointer events into presses, clicks, drags and drops on widgets. Each pointer id in
 * use has one record, found or made by Data, and Process passes it to Down, Move or Up, which
 * raycast and then call the handlers of the objects concerned. Handlers may hide or destroy those
 * objects, so ForgetLost drops stale targets before they are used again. Tap feeds the same path
 * as real input.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetLocator.h"

#include <deque>

namespace tw::ui {

namespace {

// A deque: a handler may start another pointer's gesture while one is being handled.
std::deque<PointerEventData>& Pointers() {
    static std::deque<PointerEventData> pointers;
    return pointers;
}

}  // namespace

// A component that is not a Behaviour cannot be disabled, so being alive is enough.
bool EventSystem::Live(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return c->IsAlive() && (!b || b->IsEnabled());
}

void EventSystem::Reset() {
    Pointers().clear();
}

// The threshold scales with the interface: 10 units at a scale of 1.5 are 15 pixels.
float EventSystem::DragThresholdPixels() {
    return kDragThreshold * Canvas::ReferenceScale();
}

// Takes the first free record when the id has none, and wipes it so that nothing carries over from
// the pointer that used it before.
PointerEventData& EventSystem::Data(int pointerId) {
    auto& pointers = Pointers();
    PointerEventData* free = nullptr;
    for (PointerEventData& d : pointers) {
        if (d.mInUse && d.pointerId == pointerId)
            return d;
        if (!d.mInUse && !free)
            free = &d;
    }
    if (!free) {
        // Adding at the end of a deque leaves references to the other records valid, so a gesture
        // still being handled further up the stack keeps its own.
        pointers.emplace_back();
        free = &pointers.back();
    }
    *free = PointerEventData();
    free->pointerId = pointerId;
    free->mInUse = true;
    return *free;
}

// Null for an unknown pointer and also for a known one that is not down.
const PointerEventData* EventSystem::Pressed(int pointerId) {
    for (const PointerEventData& d : Pointers()) {
        if (d.mInUse && d.mPressed && d.pointerId == pointerId)
            return &d;
    }
    return nullptr;
}

bool EventSystem::IsOverWidget(Vector2 screen) {
    RaycastResult hit;
    return GraphicRaycaster::RaycastTop(screen, hit);
}

void EventSystem::ProcessFrame() {
    const std::vector<PointerEvent>& events = Input::PointerEvents();
    // A handler may feed more input; those events wait for the next frame.
    for (size_t i = 0, n = events.size(); i < n && i < events.size(); ++i) {
        // Copied, because a handler that feeds input may reallocate the list. The second bound in
        // the loop covers a list that has shrunk.
        PointerEvent e = events[i];
        Process(e);
    }
}

void EventSystem::Process(const PointerEvent& event) {
    PointerEventData& d = Data(event.pointerId);
    switch (event.phase) {
        case PointerPhase::Down:
            // A second Down without an Up first ends the old press at its last position, so its
            // target still gets the release.
            if (d.mPressed)
                Up(d, d.position);
            Down(d, event.position, event.button);
            break;
        case PointerPhase::Move:
            Move(d, event.position);
            break;
        case PointerPhase::Up:
            if (d.mPressed)
                Up(d, event.position);
            break;
    }
    // Touches exist only while down; the mouse keeps its record.
    if (!d.mPressed && d.pointerId >= 0)
        d.mInUse = false;
}

// No Move comes between the two, so no drag can begin and take the click away.
void EventSystem::Tap(Vector2 screen, int pointerId) {
    Process({pointerId, PointerPhase::Down, screen, MouseButton::Left});
    Process({pointerId, PointerPhase::Up, screen, MouseButton::Left});
}

// True means that the tap was sent, not that this widget took it: whatever lies on top at its
// centre receives it.
bool EventSystem::TapCentre(const RectTransform* widget, int pointerId) {
    if (!widget || !widget->IsAlive() || !widget->GetGameObject()->ActiveInHierarchy())
        return false;
    Vector2 at;
    if (!WidgetLocator::Centre(*const_cast<RectTransform*>(widget), at))
        return false;
    Tap(at, pointerId);
    return true;
}

void EventSystem::Down(PointerEventData& d, Vector2 position, MouseButton button) {
    d.button = button;
    d.position = position;
    d.pressPosition = position;
    d.delta = Vector2();
    GraphicRaycaster::RaycastTop(position, d.pointerCurrentRaycast);
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    Graphic* graphic = d.pointerCurrentRaycast.graphic.Get();
    d.pressEventCamera = graphic ? graphic->EventCamera() : nullptr;
    d.eligibleForClick = true;
    d.dragging = false;
    // Set before the handlers run, so one that clears it during the press lets the drag start at
    // the first Move.
    d.useDragThreshold = true;
    d.mDeclined = false;
    d.mPressed = true;
    GameObject* go = d.pointerCurrentRaycast.gameObject.Get();
    d.rawPointerPress = go;
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(go, d, &IPointerDownHandler::OnPointerDown);
    // With no down handler in the hierarchy, the click handler becomes the press target, so that
    // Up has something to match.
    if (!press)
        press = FindHandler<IPointerClickHandler>(go);
    d.pointerPress = press;
    GameObject* drag = FindHandler<IDragHandler>(go);
    d.pointerDrag = drag;
    if (drag) {
        Execute<IInitializePotentialDragHandler>(
            drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

// Drops targets that can no longer take events. RawPtr still tells a destroyed drag target from
// one never set. A drag lost this way gets neither a drop nor an OnEndDrag.
void EventSystem::ForgetLost(PointerEventData& d) {
    if (d.pointerPress && !d.pointerPress->ActiveInHierarchy()) {
        d.pointerPress = nullptr;
        d.eligibleForClick = false;
    }
    GameObject* drag = d.pointerDrag.Get();
    if (d.pointerDrag.RawPtr() && (!drag || !HasHandler<IDragHandler>(drag))) {
        d.pointerDrag = nullptr;
        d.dragging = false;
    }
}

void EventSystem::Move(PointerEventData& d, Vector2 position) {
    d.delta = position - d.position;
    d.position = position;
    // A hovering pointer only updates its position; the raycast is spent on presses alone.
    if (!d.mPressed)
        return;
    GraphicRaycaster::RaycastTop(position, d.pointerCurrentRaycast);
    ForgetLost(d);
    Drag(d);
}

void EventSystem::Drag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    if (!drag)
        return;
    if (!d.dragging) {
        float threshold = DragThresholdPixels();
        // Squared lengths avoid a root: with a threshold of 15, a move of (6, 8) gives 100 < 225
        // and waits, while (9, 12) gives 225 and starts the drag.
        if (d.useDragThreshold &&
            (d.position - d.pressPosition).SqrMagnitude() < threshold * threshold)
            return;
        // A handler may decline in OnBeginDrag. The next drag handler further up is then prepared
        // and asked in turn, until one accepts or the parents run out.
        while (drag) {
            d.mDeclined = false;
            Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
            if (!d.mDeclined)
                break;
            drag = FindHandler<IDragHandler>(drag->ParentObject());
            if (drag) {
                Execute<IInitializePotentialDragHandler>(
                    drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
            }
        }
        d.mDeclined = false;
        d.pointerDrag = drag;
        // Checked again because OnBeginDrag may have disabled its own handler. Without a taker the
        // click stays possible, as eligibleForClick is cleared only once a drag begins.
        if (!drag || !HasHandler<IDragHandler>(drag)) {
            d.pointerDrag = nullptr;
            return;
        }
        d.dragging = true;
        d.eligibleForClick = false;
    }
    // The Move that begins the drag also delivers its first OnDrag.
    Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

void EventSystem::Up(PointerEventData& d, Vector2 position) {
    d.delta = position - d.position;
    d.position = position;
    GraphicRaycaster::RaycastTop(position, d.pointerCurrentRaycast);
    ForgetLost(d);
    GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* press = d.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
        // The click handler under the release must be the very object that took the press. A press
        // taken by a child's own down handler therefore does not click its parent.
        if (d.eligibleForClick && d.pointerPress &&
            FindHandler<IPointerClickHandler>(over) == press)
            Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    }
    ForgetLost(d);
    if (d.dragging && d.pointerDrag) {
        ExecuteHierarchy<IDropHandler>(over, d, &IDropHandler::OnDrop);
        ForgetLost(d);
        if (GameObject* drag = d.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    }
    // Cleared after the handlers, so that they can still read the press and drag targets.
    d.mPressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
}

}  // namespace tw::ui
