#pragma once

#include "engine/core/Object.h"
#include "game/ui/widgets/UIControlHoldItem.h"

namespace tw::ui {
class Button;
}

namespace Game::Tidewend {

class GameBuildingEditor;

// The hammer's and the held building piece's control: the round button plus rotate,
// dismantle and building-list buttons whose clicks call the handlers below by name.
class UIControlHoldItemHammer : public UIControlHoldItem {
  public:
    static constexpr const char* kTemplateName = "UIControlHoldItemHammer";

    // Authored.
    tw::Ref<tw::ui::Button> BtnOpenBuilding;
    tw::Ref<tw::ui::Button> BtnRecoveryAimBuilding;

    UIControlHoldItemHammer();

    // Toggles the building list.
    void OnOpenBuilding();
    void OnRotation();
    // Dismantles the aimed piece with refund.
    void OnRecoveryAimBuilding();

    // The list button is only for the hammer, not for a held piece.
    void OnSpawn() override;
    // Dismantling is offered while the hammer aims at a built piece.
    void Update() override;

  private:
    static GameBuildingEditor* Editor();
};

}  // namespace Game::Tidewend
