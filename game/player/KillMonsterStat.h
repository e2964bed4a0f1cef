#pragma once

#include <cstdint>

#include "game/player/StoreMapItem.h"

namespace Game::Tidewend {

// A count kept per monster id.
class KillMonsterStat : public StoreMapItem {
  public:
    int32_t Num = 0;
};

}  // namespace Game::Tidewend
