#pragma once

#include "engine/core/Behaviour.h"
#include "game/building/XBuilding.h"
#include "game/player/XPlayer.h"

namespace Game::Tidewend {

// Keeps live views of the player's and the building module's main lists, taken when the
// component starts, for inspection while the game runs.
class TidewendGlobalDebugger : public tw::Behaviour {
  public:
    XPlayer Player;
    XBuilding Building;

    void Start() override;
};

}  // namespace Game::Tidewend
