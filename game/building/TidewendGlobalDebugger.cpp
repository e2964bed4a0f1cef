/*
 * Fills the inspection views once, at start, from whichever singletons exist by then. The list
 * pointers lead into the live modules, so later changes to those lists show without another pass.
 */
#include "game/building/TidewendGlobalDebugger.h"

#include "game/building/MBuilding.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

XPlayer XPlayer::From(MPlayer& rPlayer) {
    XPlayer x;
    x.mPlayer = &rPlayer;
    x.UnlockItems = &rPlayer.UnlockItems;
    x.UnlockCraftItems = &rPlayer.UnlockCraftItems;
    x.Properties = rPlayer.Properties;
    return x;
}

void TidewendGlobalDebugger::Start() {
    if (MPlayer* player = MPlayer::Instance())
        Player = XPlayer::From(*player);
    if (MBuilding* building = MBuilding::Instance())
        Building = XBuilding::From(*building);
}

}  // namespace Game::Tidewend
