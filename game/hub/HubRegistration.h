#pragma once

namespace Game::Tidewend {

// Registers the event hub and the types it declares with the type registry.
void RegisterHubTypes();

}  // namespace Game::Tidewend
