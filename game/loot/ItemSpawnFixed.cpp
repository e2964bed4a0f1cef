/*
 * Hands out clones, so dynamic data is not shared with the rule.
 */
#include "game/loot/ItemSpawnFixed.h"

#include "game/items/ItemExtension.h"

namespace Game::Tidewend {

std::vector<Item> ItemSpawnFixed::DoSpawn() {
    return ItemExtension::Clone(Items);
}

}  // namespace Game::Tidewend
