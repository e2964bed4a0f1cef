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
};

}  // namespace Game::Tidewend
