/*
 * Turns drags into view movement and clicks into a hub broadcast. The press sets
 * mPointerDownPosition and LookBy advances it at every drag event, so each one carries only the
 * newest step.
 */
#include "game/ui/widgets/OnScreenTouch.h"

#include "game/hub/GameEvent.h"
#include "game/ui/widgets/PlayerLook.h"

namespace Game::Tidewend {

void OnScreenTouch::OnPointerDown(tw::ui::PointerEventData& e) {
    mPointerDownPosition = e.position;
}

void OnScreenTouch::OnDrag(tw::ui::PointerEventData& e) {
    LookBy(mPointerDownPosition, e.position);
}

void OnScreenTouch::OnPointerUp(tw::ui::PointerEventData&) {}

void OnScreenTouch::OnPointerClick(tw::ui::PointerEventData&) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastBlankScreenClick();
}

}  // namespace Game::Tidewend
