#pragma once

#include <vector>

#include "game/loot/IItemSpawn.h"

namespace Game::Tidewend {

// The same items at every spawn.
class ItemSpawnFixed : public IItemSpawn {
  public:
    std::vector<Item> Items;

    // A copy of each item, so that consuming the loot never changes the rule.
    std::vector<Item> DoSpawn() override;
};

}  // namespace Game::Tidewend
