#pragma once

#include "game/building/Building.h"

namespace Game::Tidewend {

// A floor piece; the shark's target and what other pieces stand on.
class BuildingFloor : public Building {
  public:
    // Placeable only on the lowest storey.
    bool OnlyFirstLayer = false;

    // A floor goes where the point is: its place comes from the tracks.
    tw::Vector3 AdjustValidPosition(const tw::Vector3& rPosition, bool& /*rSnapped*/,
                                    BuildingManager& /*rManager*/) override {
        return rPosition;
    }

    // A free floor place beside the one holding rReferencePosition (world), in the
    // manager's frame: the eight neighbours in a fixed order, else that place itself.
    tw::Vector3 GetEmptyPosition(const tw::Vector3& rReferencePosition,
                                 BuildingManager& rManager) const;

    // Tracks on the 5 x 5 sections around the reference position, on its storey and the
    // one above: beside a floor on the same level, or (not for OnlyFirstLayer) over a
    // wall or a ladder top of the storey below.
    void RefreshBuildingTrack(const tw::Vector3& rReferencePosition,
                              BuildingManager& rManager) override;
};

}  // namespace Game::Tidewend
