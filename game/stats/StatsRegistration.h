#pragma once

namespace Game::Tidewend {

// The stat records, hits, the affixes with their rows, and buffs.
void RegisterStatsTypes();

}  // namespace Game::Tidewend
