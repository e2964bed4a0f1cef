/*
 * Gives usable items a default Use that consumes nothing.
 */
#include "game/inventory/ItemBehaviorUse.h"

namespace Game::Tidewend {

void ItemBehaviorUse::Use() {}

}  // namespace Game::Tidewend
