#pragma once

#include "game/tools/HoldItemObject.h"
#include "game/tools/IBHoldItem.h"

namespace Game::Tidewend {

// Axes, pickaxes and weapons: the swing's "HitTarget" event, not the button, spawns the
// attack volume, with the item row's damage (BehaviorV1 / 100 on monsters, BehaviorV2
// felling, BehaviorV3 mining).
class IBMelee : public IBHoldItem<HoldItemObject> {
  public:
    IBMelee() { mIdleAnimType = 1; }

    void OnInitialize(ItemSlot& rSlot) override;
    void Use(const tw::Ray& rUseRay) override;
    void CPlayer_OnAnimEvent(const std::string& rEventName) override;
};

}  // namespace Game::Tidewend
