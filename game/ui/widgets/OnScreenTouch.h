#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace Game::Tidewend {

// The full-screen area beneath every widget: a drag on it turns the view, a click on it is
// a click on the blank screen.
class OnScreenTouch : public tw::Behaviour,
                      public tw::ui::IPointerDownHandler,
                      public tw::ui::IDragHandler,
                      public tw::ui::IPointerUpHandler,
                      public tw::ui::IPointerClickHandler {
  public:
    void OnPointerDown(tw::ui::PointerEventData& e) override;
    void OnDrag(tw::ui::PointerEventData& e) override;
    void OnPointerUp(tw::ui::PointerEventData& e) override;
    void OnPointerClick(tw::ui::PointerEventData& e) override;

  private:
    tw::Vector2 mPointerDownPosition;
};

}  // namespace Game::Tidewend
