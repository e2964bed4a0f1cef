#pragma once

namespace Game::Tidewend {

// The slots and the bases of their behaviours.
void RegisterInventoryTypes();

}  // namespace Game::Tidewend
