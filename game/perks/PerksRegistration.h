#pragma once

namespace Game::Tidewend {

// The perk behaviours that perk rows name.
void RegisterPerksTypes();

}  // namespace Game::Tidewend
