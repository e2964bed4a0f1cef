#pragma once

#include <cstdint>
#include <string>

namespace Game::Tidewend {

// A saved-form record of an island type's spawn count; nothing reads or writes it.
class IslandSpawnState {
  public:
    std::string Name;
    int32_t SpawnNum = 0;
};

}  // namespace Game::Tidewend
