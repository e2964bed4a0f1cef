/*
 * Raises the CritDamageRate perk bonus through UseProperty.
 */
#include "game/perks/PlayerPerk_CritDamageRate.h"

#include "game/stats/PropertiesPlayer.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void PlayerPerk_CritDamageRate::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    UseProperty(rDataPP, rState, "PlayerPerk_CritDamageRate",
                [](PropertiesPlayer& rPerkProp, int32_t nP0) {
                    // The field holds a fraction while nP0 is in percent, so 25 adds 0.25.
                    rPerkProp.CritDamageRate += static_cast<float>(nP0) / 100.0f;
                });
}

}  // namespace Game::Tidewend
