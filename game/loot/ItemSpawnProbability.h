#pragma once

#include <cstdint>
#include <vector>

#include "game/items/ItemGenerator.h"
#include "game/loot/IItemSpawn.h"

namespace Game::Tidewend {

// A number of weighted picks drawn in [TypeMin, TypeMax), merged by id.
class ItemSpawnProbability : public IItemSpawn {
  public:
    std::vector<ItemGenerator> Items;
    int32_t TypeMin = 0;
    int32_t TypeMax = 0;

    std::vector<Item> DoSpawn() override;
};

}  // namespace Game::Tidewend
