#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/HUDComponent.h"

namespace Game::Tidewend {

// The storage box's label; a tap opens the storage of the aimed building.
class HUDStorageComponent : public HUDComponent {
  public:
    tw::Ref<tw::ui::Text> Name;

    HUDStorageComponent();
    void SetPickHUD(IPickHUD* rPickHUD) override;
    void OnClick();
};

}  // namespace Game::Tidewend
