#pragma once

#include <string>

#include "engine/resources/DataAsset.h"
#include "game/islandgen/EIslandType.h"

namespace Game::Tidewend {

// The authored settings of one island type. The generator's own members join these when
// the island generation lands.
class IslandGeneratorSetting : public tw::DataAsset {
  public:
    // The area's name, shown while the player is on the island.
    std::string DisplayName;
    // Counted by the landing statistics.
    EIslandType IslandType = EIslandType::Grassland;
};

}  // namespace Game::Tidewend
