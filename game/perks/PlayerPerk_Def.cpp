/*
 * Raises the Def perk bonus by nP0, handing the change to UseProperty as a lambda and adding
 * through StatMath::Add.
 */
#include "game/perks/PlayerPerk_Def.h"

#include "game/stats/PropertiesPlayer.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void PlayerPerk_Def::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    UseProperty(rDataPP, rState, "PlayerPerk_Def", [](PropertiesPlayer& rPerkProp, int32_t nP0) {
        rPerkProp.Def = StatMath::Add(rPerkProp.Def, nP0);
    });
}

}  // namespace Game::Tidewend
