/*
 * Finds the current player and feeds it pointer movement.
 */
#include "game/ui/widgets/PlayerLook.h"

#include "game/characters/CharacterPlayer.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

CharacterPlayer* CurrentPlayer() {
    MWorld* world = MWorld::GInstance.Get();
    return world != nullptr ? world->CPlayer.Get() : nullptr;
}

void LookBy(tw::Vector2& rLast, tw::Vector2 rPosition) {
    const tw::Vector2 delta = rPosition - rLast;
    // Advanced even without a player, so one appearing mid-drag does not receive the whole
    // distance at once.
    rLast = rPosition;
    if (CharacterPlayer* player = CurrentPlayer())
        player->OnLook(delta);
}

}  // namespace Game::Tidewend
