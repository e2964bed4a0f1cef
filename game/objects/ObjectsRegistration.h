#pragma once

namespace Game::Tidewend {

// The pooled world objects that carry items, and their interfaces.
void RegisterWorldObjectTypes();

}  // namespace Game::Tidewend
