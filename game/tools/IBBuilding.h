#pragma once

#include "game/tools/HoldItemObject.h"
#include "game/tools/IBHoldItem.h"

namespace Game::Tidewend {

// A building piece in the hand: the editor's ghost follows the aim, a use places it and
// takes one from the slot. Every piece shares the tool row the global settings name.
class IBBuilding : public IBHoldItem<HoldItemObject> {
  public:
    IBBuilding() { mIdleAnimType = 0; }

    void OnInitialize(ItemSlot& rSlot) override;
    void Hold(const tw::Ray& rRay) override;
    void OnSwitchEnter() override;
    void OnSwitchLeave() override;
    void Use(const tw::Ray& rUseRay) override;
};

}  // namespace Game::Tidewend
