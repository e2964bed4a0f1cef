/*
 * Draws how many picks to make; three picks of one id still give one entry.
 */
#include "game/loot/ItemSpawnProbability.h"

#include "engine/core/Random.h"

namespace Game::Tidewend {

std::vector<Item> ItemSpawnProbability::DoSpawn() {
    const int32_t n = tw::Random::Range(TypeMin, TypeMax);
    return ItemGenerator::DoGenerator(Items, n);
}

}  // namespace Game::Tidewend
