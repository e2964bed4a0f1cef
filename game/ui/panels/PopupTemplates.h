#pragma once

namespace Game::Tidewend {

// The code-built templates of the pausing popups (level-up, settings) and the video
// overlay, registered by name with the template library. Each root covers its parent,
// takes the hits around its box and starts hidden.
class PopupTemplates {
  public:
    static void Register();
};

}  // namespace Game::Tidewend
