#pragma once

#include <cstdint>

namespace Game::Tidewend {

class DataItem;

// One eaten food that still feeds the player: its bonus fades over its keep time of game
// seconds, down to a lasting share once the time is over.
class Food {
  public:
    DataItem* Item = nullptr;  // the food's row; rows live as long as the tables
    int32_t AddonHealth = 0;
    float KeepTime = 0.0f;
    float StartTime = 0.0f;
};

}  // namespace Game::Tidewend
