#pragma once

#include "game/tools/HoldItemObject.h"
#include "game/tools/IBHoldItem.h"

namespace Game::Tidewend {

// Rowing: aboard (a missing player counts as aboard) a stroke pushes the ship along the
// player's facing for the row's cool-down; in the water it is only a swing.
class IBOar : public IBHoldItem<HoldItemObject> {
  public:
    IBOar() { mIdleAnimType = 1; }

    void OnInitialize(ItemSlot& rSlot) override;
    void Use(const tw::Ray& rUseRay) override;
};

}  // namespace Game::Tidewend
