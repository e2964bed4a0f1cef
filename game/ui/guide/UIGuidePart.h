#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace Game::Tidewend {

// Added at run time to a highlighted control. Being added last, it hears a press and a
// release after the control's own handlers.
class UIGuidePart : public tw::Behaviour,
                    public tw::ui::IPointerDownHandler,
                    public tw::ui::IPointerUpHandler {
  public:
    std::function<void()> OnPushDown;
    std::function<void()> OnClick;

    void OnPointerDown(tw::ui::PointerEventData& rEvent) override;
    void OnPointerUp(tw::ui::PointerEventData& rEvent) override;
};

}  // namespace Game::Tidewend
