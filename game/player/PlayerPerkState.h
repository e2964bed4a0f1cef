#pragma once

#include <cstdint>

namespace Game::Tidewend {

// How far one perk has been taken: complete once UseNum reaches its row's UseNum.
class PlayerPerkState {
  public:
    int32_t PerkId = 0;
    int32_t UseNum = 0;
};

}  // namespace Game::Tidewend
