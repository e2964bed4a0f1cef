#pragma once

namespace Game::Tidewend {

// The player module with its saved records, the skills and the perk behaviour base.
void RegisterPlayerTypes();

}  // namespace Game::Tidewend
