// The pool's island allocation, kept with its callers: islands are above the pool.
#include "framework/core/ProbabilityGenerator.h"
#include "game/pool/PrefabMap.h"
#include "game/world/IslandPrefab.h"

namespace Game::Tidewend {

IslandPrefab* PrefabMap::AllocIsland() {
    const IslandPrefabData* island = Skerrow::ProbabilityGenerator::DoGenerator(IslandPrefabs);
    if (island == nullptr)
        return nullptr;
    const tw::GameObject* prefab = island->Prefab.Get();
    if (prefab == nullptr)
        return nullptr;
    return TAlloc<IslandPrefab>(prefab->GetName());
}

}  // namespace Game::Tidewend
