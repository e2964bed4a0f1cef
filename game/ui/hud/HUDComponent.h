#pragma once

#include "game/ui/hud/THUDPrefab.h"

namespace tw::ui {
class Text;
}

namespace Game::Tidewend {

// The plain label; the label kinds derive from it.
class HUDComponent : public THUDPrefab<HUDComponent> {
  protected:
    // The name kinds' refresh: the object's name, when the text and the object exist.
    static void ShowDisplayName(tw::ui::Text* rName, const IPickHUD* rPickHUD);
};

}  // namespace Game::Tidewend
