#pragma once

namespace Game::Tidewend {

// The inventory, storage and crafting panels' types and templates.
void RegisterInventoryPanelTypes();

}  // namespace Game::Tidewend
