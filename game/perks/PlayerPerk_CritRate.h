#pragma once

#include "game/player/PlayerPerkBehavior.h"

namespace Game::Tidewend {

// Adds P0 to the perk bonuses: a higher critical chance; P0 is in percent.
class PlayerPerk_CritRate : public PlayerPerkBehavior {
  public:
    void DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) override;
};

}  // namespace Game::Tidewend
