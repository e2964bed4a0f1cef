/*
 * Raises the PackSize perk bonus by nP0; the lambda holds only the addition, and UseProperty is
 * given the row, state and perk name.
 */
#include "game/perks/PlayerPerk_PackSize.h"

#include "game/stats/PropertiesPlayer.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void PlayerPerk_PackSize::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    UseProperty(rDataPP, rState, "PlayerPerk_PackSize",
                [](PropertiesPlayer& rPerkProp, int32_t nP0) {
                    rPerkProp.PackSize = StatMath::Add(rPerkProp.PackSize, nP0);
                });
}

}  // namespace Game::Tidewend
