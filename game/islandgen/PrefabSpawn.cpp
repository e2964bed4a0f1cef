/*
 * Runs the authored parts of a spawn entry: an optional count source, conditions that must all
 * pass, and setters applied to an instance; null parts are skipped.
 */
#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator {

int32_t PrefabSpawn::GetSpawnNum(IGeneratrContext& rContext) const {
    return SpawnNum ? SpawnNum->GetSpawnNum(rContext) : 0;
}

bool PrefabSpawn::IsValidPosition(tw::Vector3 rSpawnPosition, tw::Vector3 rPointNormal,
                                  IGeneratrContext& rContext) const {
    for (const auto& condition : SpawnConditions) {
        if (condition && !condition->IsValidPosition(rSpawnPosition, rPointNormal, rContext))
            return false;
    }
    // Also reached with an empty list, so an entry without conditions accepts the point.
    return true;
}

void PrefabSpawn::OnSpawnInstanceSet(tw::GameObject& rInstance, IGeneratrContext& rContext) const {
    for (const auto& set : InstanceSets) {
        if (set)
            set->OnSpawned(rInstance, rContext);
    }
}

}  // namespace Skerrow::WorldGenerator
