#pragma once

#include "game/building/BuildingFloor.h"

namespace Game::Tidewend {

// The collecting net, a floor piece that gathers floating objects.
class BuildingShoujiwang : public BuildingFloor {};

}  // namespace Game::Tidewend
