#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/HUDComponent.h"

namespace Game::Tidewend {

// A crafting building's label; a tap opens the craft queue of the aimed building.
class HUDBuildingCreatingComponent : public HUDComponent {
  public:
    tw::Ref<tw::ui::Text> Name;

    HUDBuildingCreatingComponent();
    void SetPickHUD(IPickHUD* rPickHUD) override;
    void OnClick();
};

}  // namespace Game::Tidewend
