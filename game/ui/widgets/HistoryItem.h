#pragma once

#include "game/items/Item.h"

namespace Game::Tidewend {

// An item of the history as shown, with the game time it appeared.
class HistoryItem : public Item {
  public:
    float ShowTime = 0.0f;

    HistoryItem() = default;
    HistoryItem(const Item& rItem, float fShowTime) : Item(rItem), ShowTime(fShowTime) {}
};

}  // namespace Game::Tidewend
