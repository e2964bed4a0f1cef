#pragma once

namespace Game::Tidewend {

// The use behaviours that item rows name.
void RegisterToolsTypes();

}  // namespace Game::Tidewend
