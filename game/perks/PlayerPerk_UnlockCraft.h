#pragma once

#include "game/player/PlayerPerkBehavior.h"

namespace Game::Tidewend {

// Unlocks the recipes P0 to P10 (those above 0), without a tip.
class PlayerPerk_UnlockCraft : public PlayerPerkBehavior {
  public:
    void DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) override;
};

}  // namespace Game::Tidewend
