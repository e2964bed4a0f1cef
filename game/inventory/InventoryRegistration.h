#pragma once

namespace Game::Tidewend {

// Items, slots and their behaviour bases, the loot rules, the debug command registry and
// the debug settings. The item behaviours themselves register with the combat code.
void RegisterItemTypes();

}  // namespace Game::Tidewend
