#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIPropertiesInfoItem.h"

namespace Game::Tidewend {

// The item-info popup: the item's lines, and for equipment the lines of what the player
// wears of the same pair beside them.
class UIItemInfo : public tw::Behaviour {
  public:
    using LineList = ListViewControl<UIPropertiesInfoItem, std::string>;

    // Set up by whoever builds the popup (scroll views and the entry template name).
    LineList CurrentList;
    LineList EquipList;
    tw::Ref<tw::GameObject> EquipPlane;

    // Nothing without a slot or without a scroll view for the item's lines.
    void Refresh(ItemSlot* rSlot);

  protected:
    // Unless set by whoever builds the popup, the equipment list is the first scroll view
    // under EquipPlane, the item's list the first one elsewhere among its own objects, and
    // both show the line template.
    void Awake() override;

  private:
    void ShowEquipPlane(bool bShown);

    // The lines the lists show, kept while shown.
    std::vector<std::string> mCurrentLines;
    std::vector<std::string> mEquipLines;
};

}  // namespace Game::Tidewend
