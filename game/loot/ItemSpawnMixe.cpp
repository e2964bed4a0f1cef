/*
 * Builds one list in two passes, the second with a percentage draw ahead of the count draw; equal
 * ids are not merged.
 */
#include "game/loot/ItemSpawnMixe.h"

#include "engine/core/Random.h"

namespace Game::Tidewend {

std::vector<Item> ItemSpawnMixe::DoSpawn() {
    std::vector<Item> items;
    for (const ItemNumRange& entry : FixedItems) {
        const int32_t n = tw::Random::Range(entry.NumMin, entry.NumMax);
        // NumMin -1 with NumMax 2 adds the entry only when 1 is drawn.
        if (n > 0)
            items.emplace_back(entry.Id, n);
    }
    for (const ItemGenerator& entry : ProbabilityItems) {
        const int32_t r = tw::Random::Range(0, 100);
        if (r < entry.Probability)
            continue;
        const int32_t n = tw::Random::Range(entry.MinCount, entry.MaxCount);
        if (n > 0)
            items.emplace_back(entry.Id, n);
    }
    return items;
}

}  // namespace Game::Tidewend
