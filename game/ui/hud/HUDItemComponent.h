#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/hud/HUDComponent.h"
#include "game/ui/hud/HUDItemEntry.h"
#include "game/ui/widgets/ListViewControl.h"

namespace Game::Tidewend {

// The label of an object with items: one line "{name}x{count}" per item with an item row,
// in the container's order.
class HUDItemComponent : public HUDComponent {
  public:
    // The list view's parts as the template wires them.
    tw::Ref<tw::ui::ScrollRect> List;
    std::string EntryPrefabName = HUDItemEntry::kTemplateName;

    ListViewControl<HUDItemEntry, std::string> ItemList;

    void SetPickHUD(IPickHUD* rPickHUD) override;
    const std::vector<std::string>& Lines() const { return mLines; }

  private:
    void Refresh();

    std::vector<std::string> mLines;
    std::vector<std::string*> mLineList;
};

}  // namespace Game::Tidewend
