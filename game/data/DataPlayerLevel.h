#pragma once

#include <cstdint>

namespace Game::Tidewend {

class DataPlayerLevel {
  public:
    int32_t Level = 0;
    int32_t NextLevelExp = 0;
    int32_t PerkNum = 0;  // perk points granted on reaching the level
};

}  // namespace Game::Tidewend
