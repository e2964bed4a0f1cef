#pragma once

namespace Game::Tidewend {

// The behaviours that item rows name, and the hand objects of the held ones.
void RegisterToolsTypes();

}  // namespace Game::Tidewend
