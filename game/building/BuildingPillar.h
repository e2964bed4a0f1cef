#pragma once

#include "game/building/Building.h"

namespace Game::Tidewend {

// A post standing on other pieces, placed by the base rules.
class BuildingPillar : public Building {};

}  // namespace Game::Tidewend
