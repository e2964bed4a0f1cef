#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/building/EBuildingRotation.h"

namespace Game::Tidewend {

class Building;
class DestructibleBuildingComponent;

// Where a piece sits, in the building manager's frame, and how it is turned; with the
// live piece and its destructible while a building manager exists (never saved).
class BuildingState {
  public:
    tw::Vector3 Position;
    EBuildingRotation Rotation = EBuildingRotation::None;
    tw::Ref<Building> BuildingObject;
    tw::Ref<DestructibleBuildingComponent> Destructible;
};

}  // namespace Game::Tidewend
