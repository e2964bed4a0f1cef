/*
 * Rejects a point too near one already in the context's list, stopping at the first conflict.
 */
#include "game/islandgen/PrefabSpawnCondition/MinDistance.h"

#include <cmath>

namespace Skerrow::WorldGenerator::PrefabSpawnCondition {

bool MinDistance::IsValidPosition(tw::Vector3 rSpawnPosition, tw::Vector3,
                                  PrefabSpawn::IGeneratrContext& rContext) const {
    for (const tw::Vector3& p : rContext.SpawnPointList()) {
        const float dx = p.x - rSpawnPosition.x;
        const float dz = p.z - rSpawnPosition.z;
        // Strict, so offsets 3 and 4 (distance 5) pass when Distance is 5.
        if (std::sqrt(dx * dx + dz * dz) < Distance)
            return false;
    }
    return true;
}

}  // namespace Skerrow::WorldGenerator::PrefabSpawnCondition
