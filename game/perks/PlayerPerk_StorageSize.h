#pragma once

#include "game/player/PlayerPerkBehavior.h"

namespace Game::Tidewend {

// Adds P0 to the perk bonuses: more storage slots.
class PlayerPerk_StorageSize : public PlayerPerkBehavior {
  public:
    void DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) override;
};

}  // namespace Game::Tidewend
