#include "game/state/ItemBehaviorUse.h"

namespace Game::Tidewend {

void ItemBehaviorUse::Use() {}

}  // namespace Game::Tidewend
