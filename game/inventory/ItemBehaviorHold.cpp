/*
 * Tracks whether a held item is switched in and gives the remaining hooks empty defaults.
 */
#include "game/inventory/ItemBehaviorHold.h"

namespace Game::Tidewend {

void ItemBehaviorHold::OnUnitialize() {
    // Must come before the base call, which clears the slot pointer that OnSwitchLeave may need.
    if (mSwitchEntered)
        OnSwitchLeave();
    ItemBehavior::OnUnitialize();
}

std::string ItemBehaviorHold::UIControlPrefabName() const {
    return std::string();
}

void ItemBehaviorHold::OnSwitchEnter() {
    mSwitchEntered = true;
}

void ItemBehaviorHold::Use(const tw::Ray&) {}

void ItemBehaviorHold::OnSwitchLeave() {
    mSwitchEntered = false;
}

void ItemBehaviorHold::Hold(const tw::Ray&) {}

}  // namespace Game::Tidewend
