#pragma once

namespace Game::Tidewend {

// The code-built guide: a full-screen root without hits of its own, the mask with its
// target area, and the finger with its arrow. Registered by name with the template
// library; it starts hidden.
class GuideTemplates {
  public:
    static void Register();
};

}  // namespace Game::Tidewend
