#pragma once

namespace Game::Tidewend {

// The pooled world objects and their interfaces.
void RegisterObjectsTypes();

}  // namespace Game::Tidewend
