/*
 * Shows the bound building's name and turns the button's "OnClick" message into a
 * BroadcastSwitchBuildingCreatingUI call, which is skipped when there is no GameEvent.
 */
#include "game/ui/hud/HUDBuildingCreatingComponent.h"

#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

HUDBuildingCreatingComponent::HUDBuildingCreatingComponent() {
    AnswerMessage("OnClick", [this] { OnClick(); });
}

void HUDBuildingCreatingComponent::SetPickHUD(IPickHUD* rPickHUD) {
    HUDComponent::SetPickHUD(rPickHUD);
    ShowDisplayName(Name.Get(), rPickHUD);
}

void HUDBuildingCreatingComponent::OnClick() {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchBuildingCreatingUI();
}

}  // namespace Game::Tidewend
