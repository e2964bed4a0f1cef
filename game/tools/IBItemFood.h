#pragma once

#include "game/inventory/ItemBehaviorUse.h"

namespace Game::Tidewend {

// Food: the player module records what was eaten and takes the item.
class IBItemFood : public ItemBehaviorUse {
  public:
    void Use() override;
};

}  // namespace Game::Tidewend
