#pragma once

namespace Game::Tidewend {

// The interface's templates.
void RegisterUITypes();

}  // namespace Game::Tidewend
