/*
 * Writes the bound object's name into a text; if either is null, the old text stays.
 */
#include "game/ui/hud/HUDComponent.h"

#include "engine/ui/Text.h"

namespace Game::Tidewend {

void HUDComponent::ShowDisplayName(tw::ui::Text* rName, const IPickHUD* rPickHUD) {
    if (rName != nullptr && rPickHUD != nullptr)
        rName->SetText(rPickHUD->DisplayName());
}

}  // namespace Game::Tidewend
