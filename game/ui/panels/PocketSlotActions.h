#pragma once

namespace Game::Tidewend {

class ItemSlot;

// What the pack and the storage panel do alike with a selected pocket slot.
namespace PocketSlotActions {

// Uses the slot's item through the player module.
void Use(ItemSlot* slot);
// Wears the slot's equipment, swapping out what its pair holds.
void Equip(ItemSlot* slot);
// Back to the main screen.
void Close();

}  // namespace PocketSlotActions

}  // namespace Game::Tidewend
