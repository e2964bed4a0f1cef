/*
 * Raises the Shoujiwang perk bonus by nP0; the lambda holds only the addition, and UseProperty is
 * given the row, state and perk name.
 */
#include "game/perks/PlayerPerk_Shoujiwang.h"

#include "game/stats/PropertiesPlayer.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void PlayerPerk_Shoujiwang::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    UseProperty(rDataPP, rState, "PlayerPerk_Shoujiwang",
                [](PropertiesPlayer& rPerkProp, int32_t nP0) {
                    rPerkProp.Shoujiwang = StatMath::Add(rPerkProp.Shoujiwang, nP0);
                });
}

}  // namespace Game::Tidewend
