/*
 * Draws a crop's items before the base class's spawn step runs; with a null ItemSpawn the previous
 * list stays.
 */
#include "game/objects/CropsPrefab.h"

#include "game/loot/IItemSpawn.h"
#include "game/loot/ItemSpawnNumRange.h"

namespace Game::Tidewend {

CropsPrefab::CropsPrefab() : ItemSpawn(std::make_shared<ItemSpawnNumRange>()) {}

CropsPrefab::~CropsPrefab() = default;

void CropsPrefab::OnSpawn() {
    if (ItemSpawn)
        ItemList = ItemSpawn->DoSpawn();
    PickablePrefab::OnSpawn();
}

}  // namespace Game::Tidewend
