#pragma once

#include <string>

#include "game/data/EEquipPair.h"

namespace Game::Tidewend {

// One equipment slot of the player: its pair, icon and name.
class EquipPackSetting {
  public:
    EEquipPair Pair = EEquipPair::None;
    std::string Icon;  // name of the sprite resource
    std::string Name;
};

}  // namespace Game::Tidewend
