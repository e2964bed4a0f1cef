#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace Game::Tidewend {

// Holding attacks; moving the finger meanwhile turns the view, also once it has left the
// button, until the release.
class UIAttackBtn : public tw::Behaviour,
                    public tw::ui::IPointerDownHandler,
                    public tw::ui::IDragHandler,
                    public tw::ui::IPointerUpHandler {
  public:
    void OnPointerDown(tw::ui::PointerEventData& e) override;
    void OnDrag(tw::ui::PointerEventData& e) override;
    void OnPointerUp(tw::ui::PointerEventData& e) override;

  private:
    tw::Vector2 mPointerDownPosition;
};

}  // namespace Game::Tidewend
