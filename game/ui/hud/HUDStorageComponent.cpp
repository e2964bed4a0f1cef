/*
 * Shows the bound storage's name and turns the button's "OnClick" message into a
 * BroadcastSwitchStorageUI call, which is skipped when there is no GameEvent.
 */
#include "game/ui/hud/HUDStorageComponent.h"

#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

HUDStorageComponent::HUDStorageComponent() {
    AnswerMessage("OnClick", [this] { OnClick(); });
}

void HUDStorageComponent::SetPickHUD(IPickHUD* rPickHUD) {
    HUDComponent::SetPickHUD(rPickHUD);
    ShowDisplayName(Name.Get(), rPickHUD);
}

void HUDStorageComponent::OnClick() {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchStorageUI();
}

}  // namespace Game::Tidewend
