#pragma once

#include "engine/core/Math.h"
#include "game/building/EBuildingRotation.h"

namespace Game::Tidewend {

// Where a piece sits, in the building manager's frame, and how it is turned.
class BuildingState {
  public:
    tw::Vector3 Position;
    EBuildingRotation Rotation = EBuildingRotation::None;
};

}  // namespace Game::Tidewend
