#include "game/perks/PlayerPerk_UnlockSkill.h"

#include "game/data/DataPlayerPerk.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

void PlayerPerk_UnlockSkill::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    if (!IsValidUse(rDataPP, rState, "PlayerPerk_UnlockSkill"))
        return;
    // The unlock request that applies the perk marks the module changed.
    if (MPlayer* player = MPlayer::Instance())
        player->AddSkill(rDataPP->P0);
    CountUse(*rState);
}

}  // namespace Game::Tidewend
