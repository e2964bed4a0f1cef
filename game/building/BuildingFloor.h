#pragma once

#include "game/building/Building.h"

namespace Game::Tidewend {

// A floor piece; the shark's target and what other pieces stand on.
class BuildingFloor : public Building {
  public:
    // Placeable only on the lowest storey.
    bool OnlyFirstLayer = false;

    // A free floor place beside the one holding rReferencePosition (world), in the
    // manager's frame: the eight neighbours in a fixed order, else that place itself.
    tw::Vector3 GetEmptyPosition(const tw::Vector3& rReferencePosition,
                                 BuildingManager& rManager) const;
};

}  // namespace Game::Tidewend
