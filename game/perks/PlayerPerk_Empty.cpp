/*
 * Counts the use and changes nothing else; a null state is ignored.
 */
#include "game/perks/PlayerPerk_Empty.h"

namespace Game::Tidewend {

void PlayerPerk_Empty::DoUse(const DataPlayerPerk*, PlayerPerkState* rState) {
    if (rState != nullptr)
        CountUse(*rState);
}

}  // namespace Game::Tidewend
