/*
 * Accepts or rejects a spawn point by its y coordinate alone.
 */
#pragma once

#include <limits>

#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator::PrefabSpawnCondition {

// Points whose height lies within both bounds, inclusive.
class HightRange : public PrefabSpawn::ISpawnCondition {
  public:
    // The defaults span all finite floats, so an unset bound does not limit; lowest() is needed
    // because min() is the smallest positive normal float.
    float MinHight = std::numeric_limits<float>::lowest();
    float MaxHight = std::numeric_limits<float>::max();

    bool InHightRange(float fHight) const { return MinHight <= fHight && fHight <= MaxHight; }
    bool IsValidPosition(tw::Vector3 rSpawnPosition, tw::Vector3,
                         PrefabSpawn::IGeneratrContext&) const override {
        return InHightRange(rSpawnPosition.y);
    }
};

}  // namespace Skerrow::WorldGenerator::PrefabSpawnCondition
