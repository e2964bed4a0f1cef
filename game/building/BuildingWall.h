#pragma once

#include "game/building/Building.h"

namespace Game::Tidewend {

// A wall piece on a section edge: walls, doors, windows and railings.
class BuildingWall : public Building {
  public:
    // Tracks on the edges of the 3 x 3 sections around the reference position, each
    // facing outwards: round a floor, on a wall of the storey below, and one storey up on
    // a wall of this one.
    void RefreshBuildingTrack(const tw::Vector3& rReferencePosition,
                              BuildingManager& rManager) override;
};

}  // namespace Game::Tidewend
