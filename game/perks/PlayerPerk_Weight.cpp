/*
 * Adds the perk's P0, converted to float, to the Weight of the properties record that UseProperty
 * hands to the lambda.
 */
#include "game/perks/PlayerPerk_Weight.h"

#include "game/stats/PropertiesPlayer.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void PlayerPerk_Weight::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    UseProperty(rDataPP, rState, "PlayerPerk_Weight", [](PropertiesPlayer& rPerkProp, int32_t nP0) {
        rPerkProp.Weight += static_cast<float>(nP0);
    });
}

}  // namespace Game::Tidewend
