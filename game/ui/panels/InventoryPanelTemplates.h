#pragma once

#include "engine/core/Math.h"

namespace tw {
class GameObject;
}

namespace Game::Tidewend {

class UICraft;

// The code-built templates of the inventory, storage and crafting panels and of their
// list entries, registered by name with the template library.
class InventoryPanelTemplates {
  public:
    // A slot view that shows its selection frame, for the panels' pocket and box grids.
    static constexpr const char* kSelectableSlot = "UIItemSlotSelectable";

    static void Register();
    // A recipe detail between rMin and rMax of rParent whose button reads rButton.
    static UICraft* AddCraftDetail(tw::GameObject& rParent, tw::Vector2 rMin, tw::Vector2 rMax,
                                   const char* rButton);
};

}  // namespace Game::Tidewend
