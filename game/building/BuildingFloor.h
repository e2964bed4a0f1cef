#pragma once

#include "game/building/Building.h"

namespace Game::Tidewend {

// A floor piece; the shark's target and what other pieces stand on.
class BuildingFloor : public Building {
  public:
    // Placeable only on the lowest storey.
    bool OnlyFirstLayer = false;
};

}  // namespace Game::Tidewend
