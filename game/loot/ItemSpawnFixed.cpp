#include "game/state/ItemSpawnFixed.h"

#include "game/state/ItemExtension.h"

namespace Game::Tidewend {

std::vector<Item> ItemSpawnFixed::DoSpawn() {
    return ItemExtension::Clone(Items);
}

}  // namespace Game::Tidewend
