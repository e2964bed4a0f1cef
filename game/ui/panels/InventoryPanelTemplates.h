#pragma once

namespace Game::Tidewend {

// The code-built templates of the inventory, storage and crafting panels and of their
// list entries, registered by name with the template library.
class InventoryPanelTemplates {
  public:
    // A slot view that shows its selection frame, for the panels' pocket and box grids.
    static constexpr const char* kSelectableSlot = "UIItemSlotSelectable";

    static void Register();
};

}  // namespace Game::Tidewend
