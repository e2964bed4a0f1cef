#pragma once

#include "game/building/BuildingAlgenFloor.h"

namespace Game::Tidewend {

// A ladder or steps; upper floors rest on its top.
class BuildingLadder : public BuildingAlgenFloor {};

}  // namespace Game::Tidewend
