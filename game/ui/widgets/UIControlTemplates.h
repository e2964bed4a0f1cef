#pragma once

namespace Game::Tidewend {

// The code-built templates of the held tool's controls, registered by name with the
// template library.
class UIControlTemplates {
  public:
    static void Register();
};

}  // namespace Game::Tidewend
