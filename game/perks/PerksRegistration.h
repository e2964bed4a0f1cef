#pragma once

namespace Game::Tidewend {

// Registers the skills and the perk behaviours that perk rows name, after the player
// module's records.
void RegisterProgressTypes();

}  // namespace Game::Tidewend
