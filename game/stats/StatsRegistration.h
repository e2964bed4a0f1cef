#pragma once

namespace Game::Tidewend {

// The stat records, hits, the affixes, buffs, the destructible components and the item
// use behaviours (after the item model they build on).
void RegisterCombatTypes();

}  // namespace Game::Tidewend
