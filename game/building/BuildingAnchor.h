#pragma once

#include "game/building/BuildingFloor.h"

namespace Game::Tidewend {

// The anchor floor, recognised by its item id.
class BuildingAnchor : public BuildingFloor {};

}  // namespace Game::Tidewend
