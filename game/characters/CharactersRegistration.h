#pragma once

namespace Game::Tidewend {

// The characters' templates.
void RegisterCharactersTypes();

}  // namespace Game::Tidewend
