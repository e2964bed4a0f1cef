#pragma once

#include "engine/core/Object.h"
#include "game/building/EGridState.h"

namespace Game::Tidewend {

class Building;

// One cell of the occupancy map.
struct GridData {
    tw::Ref<Building> BuildingObject;
    EGridState State = EGridState::None;
};

}  // namespace Game::Tidewend
