/*
 * Raises the Atk perk bonus by nP0, handing the change to UseProperty as a lambda and adding
 * through StatMath::Add.
 */
#include "game/perks/PlayerPerk_Atk.h"

#include "game/stats/PropertiesPlayer.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void PlayerPerk_Atk::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    UseProperty(rDataPP, rState, "PlayerPerk_Atk", [](PropertiesPlayer& rPerkProp, int32_t nP0) {
        rPerkProp.Atk = StatMath::Add(rPerkProp.Atk, nP0);
    });
}

}  // namespace Game::Tidewend
