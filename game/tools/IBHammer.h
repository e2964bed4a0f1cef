#pragma once

#include "game/tools/HoldItemObject.h"
#include "game/tools/IBHoldItem.h"

namespace Game::Tidewend {

// Places and dismantles pieces without using items up.
class IBHammer : public IBHoldItem<HoldItemObject> {
  public:
    IBHammer() { mIdleAnimType = 1; }

    void OnInitialize(ItemSlot& rSlot) override;
    void Hold(const tw::Ray& rRay) override;
    void OnSwitchEnter() override;
    void OnSwitchLeave() override;
    void Use(const tw::Ray& rUseRay) override;
};

}  // namespace Game::Tidewend
