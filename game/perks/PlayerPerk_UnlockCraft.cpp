/*
 * Unlocks a perk row's recipes on the player and then counts the use.
 */
#include "game/perks/PlayerPerk_UnlockCraft.h"

#include <array>

#include "game/data/DataPlayerPerk.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

void PlayerPerk_UnlockCraft::DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) {
    if (!IsValidUse(rDataPP, rState, "PlayerPerk_UnlockCraft"))
        return;
    const DataPlayerPerk& row = *rDataPP;
    // Gathered into an array so that one loop can treat the eleven separate columns alike.
    const std::array<int32_t, 11> recipes = {row.P0, row.P1, row.P2, row.P3, row.P4, row.P5,
                                             row.P6, row.P7, row.P8, row.P9, row.P10};
    if (MPlayer* player = MPlayer::Instance()) {
        for (int32_t id : recipes) {
            // Columns at 0 or below are skipped, so a row with 12, 0, 15 and zeros after that
            // unlocks two recipes.
            if (id > 0)
                player->DoAddUnlockCraftItem(id, false);
        }
    }
    CountUse(*rState);
}

}  // namespace Game::Tidewend
