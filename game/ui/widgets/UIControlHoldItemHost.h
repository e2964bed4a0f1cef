#pragma once

#include "engine/core/Object.h"

namespace tw {
class Transform;
}

namespace Game::Tidewend {

class ItemSlot;
class UIControlHoldItem;

// Keeps the held tool's control of the main screen: one at a time, from the template
// pool by the hold behaviour's control name.
class UIControlHoldItemHost {
  public:
    // Frees the current control (its death hook runs first); then, for a slot whose hold
    // behaviour names a known control, takes one from the pool, binds it to the slot,
    // places it under rParent and spawns it. An empty or unknown name, or no parent, gives no
    // control.
    UIControlHoldItem* Change(ItemSlot* rSlot, tw::Transform* rParent);
    // Frees the current control, if any.
    void Clear();

    UIControlHoldItem* Current() const { return mControl.Get(); }

  private:
    tw::Ref<UIControlHoldItem> mControl;
};

}  // namespace Game::Tidewend
