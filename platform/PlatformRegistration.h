#pragma once

namespace Game::Tidewend {

// Registers the native bridges' records, components and settings, and the ad provider
// over them.
void RegisterPlatformTypes();

}  // namespace Game::Tidewend
