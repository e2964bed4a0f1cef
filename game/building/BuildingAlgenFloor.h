#pragma once

#include "game/building/Building.h"

namespace Game::Tidewend {

// A piece that stands on a plain floor: facilities and storage.
class BuildingAlgenFloor : public Building {
  public:
    // Tracks on the 3 x 3 sections around the reference position, one cell above a plain
    // floor (not an anchor or a net).
    void RefreshBuildingTrack(const tw::Vector3& rReferencePosition,
                              BuildingManager& rManager) override;
};

}  // namespace Game::Tidewend
