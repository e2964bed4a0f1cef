#pragma once

#include "game/player/PlayerPerkBehavior.h"

namespace Game::Tidewend {

// Adds P0 to the perk bonuses: harder critical hits; P0 is in percent.
class PlayerPerk_CritDamageRate : public PlayerPerkBehavior {
  public:
    void DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) override;
};

}  // namespace Game::Tidewend
