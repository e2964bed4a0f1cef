#pragma once

namespace Game::Tidewend {

// The rules that make item lists, and the drop generator.
void RegisterLootTypes();

}  // namespace Game::Tidewend
