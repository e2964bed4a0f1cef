#pragma once

#include <cstdint>
#include <string>

namespace Game::Tidewend {

// A row of the ship-piece table.
class DataItemBuilding {
  public:
    int32_t Id = 0;
    std::string Name;
    std::string SpawnPrefab;
};

}  // namespace Game::Tidewend
