#pragma once

#include "game/hub/EPropPlayerType.h"
#include "game/inventory/ItemBehaviorUse.h"

namespace Game::Tidewend {

// A consumable that raises a player property: the row's BehaviorV1 names the property,
// BehaviorV2 is the amount.
class IBItem : public ItemBehaviorUse {
  public:
    EPropPlayerType PropType = EPropPlayerType::Health;

    void OnInitialize(ItemSlot& rSlot) override;
    void Use() override;
};

}  // namespace Game::Tidewend
