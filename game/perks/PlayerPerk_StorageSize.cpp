/*
 * Raises the StorageSize perk bonus by nP0; the lambda holds only the addition, and UseProperty is
 * given the row, state and perk name.
 */
#include "game/perks/PlayerPerk_StorageSize.h"

#include "game/stats/PropertiesPlayer.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void PlayerPerk_StorageSize::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    UseProperty(rDataPP, rState, "PlayerPerk_StorageSize",
                [](PropertiesPlayer& rPerkProp, int32_t nP0) {
                    rPerkProp.StorageSize = StatMath::Add(rPerkProp.StorageSize, nP0);
                });
}

}  // namespace Game::Tidewend
