#pragma once

#include <memory>

namespace Game::Tidewend {

class ItemSlot;
class UIItemSplitData;

// The amount dialog's entry points that belong to the player.
class MPlayerUtility {
  public:
    // Asks the interface for the amount to discard from the slot; OK discards it.
    static void DiscardItem(ItemSlot* rSlot);

    // The request last handed to the interface; it lives until the next one.
    static UIItemSplitData* PendingRequest();
};

}  // namespace Game::Tidewend
