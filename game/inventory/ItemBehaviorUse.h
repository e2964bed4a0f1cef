#pragma once

#include "game/inventory/ItemBehavior.h"

namespace Game::Tidewend {

// The behaviour of an item used up from the inventory (consumables, food).
class ItemBehaviorUse : public ItemBehavior {
  public:
    // The kinds take one item and apply their effect.
    virtual void Use();
};

}  // namespace Game::Tidewend
