#pragma once

namespace Game::Tidewend {

// The debug command registry and the debug settings.
void RegisterDebugTypes();

}  // namespace Game::Tidewend
