#pragma once

#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator::PrefabInstanceSet {

// A uniform local scale drawn between the bounds; equal bounds draw nothing.
class ScaleRangeSet : public PrefabSpawn::IInstanceSet {
  public:
    float MinScale = 0.8f;
    float MaxScale = 1.1f;

    void OnSpawned(tw::GameObject& rInstance,
                   PrefabSpawn::IGeneratrContext& rContext) const override;
};

}  // namespace Skerrow::WorldGenerator::PrefabInstanceSet
