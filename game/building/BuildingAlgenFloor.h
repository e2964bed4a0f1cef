#pragma once

#include "game/building/Building.h"

namespace Game::Tidewend {

// A piece that stands on a plain floor: facilities and storage.
class BuildingAlgenFloor : public Building {};

}  // namespace Game::Tidewend
