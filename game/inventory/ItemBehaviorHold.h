#pragma once

#include <string>

#include "engine/core/Ray.h"
#include "game/inventory/ItemBehavior.h"

namespace Game::Tidewend {

// The behaviour of an item held in the hand (tools, weapons, hook, pole, building pieces).
class ItemBehaviorHold : public ItemBehavior {
  public:
    // Switches out first when switched in.
    void OnUnitialize() override;
    // Seconds of game time between two uses, before the attack-speed rate divides it.
    virtual float UseCD() const = 0;
    // Pool name of an extra on-screen control while held; empty for none.
    virtual std::string UIControlPrefabName() const;
    virtual void OnSwitchEnter();
    virtual void Use(const tw::Ray& rUseRay);
    virtual void OnSwitchLeave();
    // Every frame while held.
    virtual void Hold(const tw::Ray& rRay);

    bool IsSwitchEntered() const { return mSwitchEntered; }

  protected:
    bool mSwitchEntered = false;
};

}  // namespace Game::Tidewend
