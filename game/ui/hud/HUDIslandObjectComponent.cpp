/*
 * Rewrites the name text each time an object is bound to the label.
 */
#include "game/ui/hud/HUDIslandObjectComponent.h"

namespace Game::Tidewend {

void HUDIslandObjectComponent::SetPickHUD(IPickHUD* rPickHUD) {
    HUDComponent::SetPickHUD(rPickHUD);
    ShowDisplayName(Name.Get(), rPickHUD);
}

}  // namespace Game::Tidewend
