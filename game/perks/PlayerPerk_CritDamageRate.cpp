#include "game/state/PlayerPerk_CritDamageRate.h"

#include "game/combat/PropertiesPlayer.h"
#include "game/combat/StatMath.h"

namespace Game::Tidewend {

void PlayerPerk_CritDamageRate::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    UseProperty(rDataPP, rState, "PlayerPerk_CritDamageRate",
                [](PropertiesPlayer& rPerkProp, int32_t nP0) {
                    rPerkProp.CritDamageRate += static_cast<float>(nP0) / 100.0f;
                });
}

}  // namespace Game::Tidewend
