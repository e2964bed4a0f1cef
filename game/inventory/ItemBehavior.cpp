/*
 * Binds a behaviour to its slot and unbinds it through a plain back pointer.
 */
#include "game/inventory/ItemBehavior.h"

namespace Game::Tidewend {

void ItemBehavior::OnInitialize(ItemSlot& rSlot) {
    mSlot = &rSlot;
}

void ItemBehavior::OnUnitialize() {
    mSlot = nullptr;
}

}  // namespace Game::Tidewend
