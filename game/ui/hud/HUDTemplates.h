#pragma once

namespace Game::Tidewend {

// The code-built aim labels and the item label's line, registered by name with the
// template library under the names the world templates ask for.
class HUDTemplates {
  public:
    static void Register();
};

}  // namespace Game::Tidewend
