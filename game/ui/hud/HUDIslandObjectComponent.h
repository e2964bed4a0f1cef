#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/HUDComponent.h"

namespace Game::Tidewend {

// An island object's label: its name, no tap.
class HUDIslandObjectComponent : public HUDComponent {
  public:
    tw::Ref<tw::ui::Text> Name;

    void SetPickHUD(IPickHUD* rPickHUD) override;
};

}  // namespace Game::Tidewend
