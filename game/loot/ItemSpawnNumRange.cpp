/*
 * Draws one count for each entry in list order; entries with the same id stay separate in the
 * result.
 */
#include "game/loot/ItemSpawnNumRange.h"

#include "engine/core/Random.h"

namespace Game::Tidewend {

std::vector<Item> ItemSpawnNumRange::DoSpawn() {
    std::vector<Item> items;
    for (const ItemNumRange& entry : Items) {
        const int32_t n = tw::Random::Range(entry.NumMin, entry.NumMax);
        if (n > 0)
            items.emplace_back(entry.Id, n);
    }
    return items;
}

}  // namespace Game::Tidewend
