#pragma once

#include "game/player/PlayerPerkBehavior.h"

namespace Game::Tidewend {

// Unlocks the skill P0 (see ESkillID).
class PlayerPerk_UnlockSkill : public PlayerPerkBehavior {
  public:
    void DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) override;
};

}  // namespace Game::Tidewend
