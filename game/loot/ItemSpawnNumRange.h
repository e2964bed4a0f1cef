#pragma once

#include <vector>

#include "game/loot/IItemSpawn.h"
#include "game/loot/ItemNumRange.h"

namespace Game::Tidewend {

// Each entry with a count drawn in [NumMin, NumMax); a count of 0 or less adds nothing.
class ItemSpawnNumRange : public IItemSpawn {
  public:
    std::vector<ItemNumRange> Items;

    std::vector<Item> DoSpawn() override;
};

}  // namespace Game::Tidewend
