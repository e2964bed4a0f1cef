#pragma once

namespace Game::Tidewend {

// The code-built templates of the slot and list widgets, registered by name with the
// template library (the pool takes them after the authored ones).
class WidgetTemplates {
  public:
    static void Register();
};

}  // namespace Game::Tidewend
