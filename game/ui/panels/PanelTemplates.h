#pragma once

namespace Game::Tidewend {

// The code-built templates of the amount dialog and the stand-in video panel, registered
// by name with the template library. Each root covers the parent it is placed under and
// takes the hits behind its box, so the screen below is not touched while it is shown.
class PanelTemplates {
  public:
    static void Register();
};

}  // namespace Game::Tidewend
