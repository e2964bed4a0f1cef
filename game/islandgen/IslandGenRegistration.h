#pragma once

namespace Game::Tidewend {

// Registers the island types and the island settings asset.
void RegisterIslandGenTypes();

}  // namespace Game::Tidewend
