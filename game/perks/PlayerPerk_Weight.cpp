#include "game/state/PlayerPerk_Weight.h"

#include "game/combat/PropertiesPlayer.h"
#include "game/combat/StatMath.h"

namespace Game::Tidewend {

void PlayerPerk_Weight::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    UseProperty(rDataPP, rState, "PlayerPerk_Weight", [](PropertiesPlayer& rPerkProp, int32_t nP0) {
        rPerkProp.Weight += static_cast<float>(nP0);
    });
}

}  // namespace Game::Tidewend
