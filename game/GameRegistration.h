#pragma once

namespace Game::Tidewend {

// Every game folder's classes, bottom folder first, then the template pool, whose fields
// name classes of the folders above it.
void RegisterGameTypes();

}  // namespace Game::Tidewend
