#pragma once

namespace Game::Tidewend {

// Registers the world module with its saved members.
void RegisterWorldTypes();

}  // namespace Game::Tidewend
