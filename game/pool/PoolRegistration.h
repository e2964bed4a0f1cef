#pragma once

namespace Game::Tidewend {

// The weighted template lists of the pool. The pool itself registers with the game, above
// the classes its fields name.
void RegisterPoolTypes();

}  // namespace Game::Tidewend
