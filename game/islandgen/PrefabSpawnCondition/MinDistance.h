#pragma once

#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator::PrefabSpawnCondition {

// Keeps the points of one entry at least Distance apart on the ground plane; points of
// other entries do not count.
class MinDistance : public PrefabSpawn::ISpawnCondition {
  public:
    float Distance = 1.0f;

    bool IsValidPosition(tw::Vector3 rSpawnPosition, tw::Vector3,
                         PrefabSpawn::IGeneratrContext& rContext) const override;
};

}  // namespace Skerrow::WorldGenerator::PrefabSpawnCondition
