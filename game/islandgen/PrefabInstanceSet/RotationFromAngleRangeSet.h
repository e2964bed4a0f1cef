#pragma once

#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator::PrefabInstanceSet {

// A local rotation: a whole-degree yaw, after a drawn tilt about forward unless both angles
// are 0.
class RotationFromAngleRangeSet : public PrefabSpawn::IInstanceSet {
  public:
    // Degrees.
    float MinAngle = 0.0f;
    float MaxAngle = 0.0f;

    void OnSpawned(tw::GameObject& rInstance,
                   PrefabSpawn::IGeneratrContext& rContext) const override;
};

}  // namespace Skerrow::WorldGenerator::PrefabInstanceSet
