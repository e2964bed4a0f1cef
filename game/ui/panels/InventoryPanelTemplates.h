#pragma once

namespace Game::Tidewend {

// The code-built templates of the inventory, storage and crafting panels and of their
// list entries, registered by name with the template library.
class InventoryPanelTemplates {
  public:
    static void Register();
};

}  // namespace Game::Tidewend
