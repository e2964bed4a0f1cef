#pragma once

#include "game/building/Building.h"

namespace Game::Tidewend {

// A wall piece on a section edge: walls, doors, windows and railings.
class BuildingWall : public Building {};

}  // namespace Game::Tidewend
