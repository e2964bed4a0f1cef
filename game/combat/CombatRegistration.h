#pragma once

namespace Game::Tidewend {

// The destructible components.
void RegisterCombatTypes();

}  // namespace Game::Tidewend
