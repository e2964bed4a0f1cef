#pragma once

namespace Game::Tidewend {

// The sound entries, the effects player and the records they hold.
void RegisterSoundTypes();

}  // namespace Game::Tidewend
