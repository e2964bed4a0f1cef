#pragma once

#include "game/player/PlayerPerkBehavior.h"

namespace Game::Tidewend {

// A perk with no effect of its own; only its use is counted.
class PlayerPerk_Empty : public PlayerPerkBehavior {
  public:
    void DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) override;
};

}  // namespace Game::Tidewend
