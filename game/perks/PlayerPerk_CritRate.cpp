/*
 * Raises the CritRate perk bonus through UseProperty.
 */
#include "game/perks/PlayerPerk_CritRate.h"

#include "game/stats/PropertiesPlayer.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void PlayerPerk_CritRate::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    UseProperty(rDataPP, rState, "PlayerPerk_CritRate",
                [](PropertiesPlayer& rPerkProp, int32_t nP0) {
                    // Converts percent to the fraction the field holds: an nP0 of 5 adds 0.05.
                    rPerkProp.CritRate += static_cast<float>(nP0) / 100.0f;
                });
}

}  // namespace Game::Tidewend
