#pragma once

namespace tw {
class GameObject;
}

namespace Game::Tidewend {

class UIItemSlot;

// The code-built templates of the slot and list widgets, registered by name with the
// template library (the pool takes them after the authored ones).
class WidgetTemplates {
  public:
    static void Register();
    // For other templates that embed a slot view.
    static UIItemSlot* AddSlotParts(tw::GameObject& rRoot);
};

}  // namespace Game::Tidewend
