#pragma once

namespace Game::Tidewend {

// The types of the progress, task, shop, settings and video-overlay panels and of the guide with
// the parts their templates wire up, and those templates.
class ProgressPanelRegistration {
  public:
    static void Register();
};

}  // namespace Game::Tidewend
