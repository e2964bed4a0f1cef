#include "game/ui/guide/UIGuidePart.h"

namespace Game::Tidewend {

void UIGuidePart::OnPointerDown(tw::ui::PointerEventData&) {
    // A copy: the action may remove this part.
    if (std::function<void()> action = OnPushDown)
        action();
}

void UIGuidePart::OnPointerUp(tw::ui::PointerEventData&) {
    if (std::function<void()> action = OnClick)
        action();
}

}  // namespace Game::Tidewend
