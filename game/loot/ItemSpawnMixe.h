#pragma once

#include <cstdint>
#include <vector>

#include "game/items/ItemGenerator.h"
#include "game/loot/IItemSpawn.h"

namespace Game::Tidewend {

// Fixed entries with drawn counts, then chance entries: an entry is skipped when a draw
// in [0, 100) falls below its Probability, so 100 never adds it and 0 always does.
class ItemSpawnMixe : public IItemSpawn {
  public:
    class ItemNumRange {
      public:
        int32_t Id = 0;
        int32_t NumMin = 0;
        int32_t NumMax = 0;
    };

    std::vector<ItemNumRange> FixedItems;
    std::vector<ItemGenerator> ProbabilityItems;

    std::vector<Item> DoSpawn() override;
};

}  // namespace Game::Tidewend
