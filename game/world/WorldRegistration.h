#pragma once

namespace Game::Tidewend {

// The world module with its saved members, and the island template; installs the
// world model that the lower folders reach.
void RegisterWorldTypes();

}  // namespace Game::Tidewend
