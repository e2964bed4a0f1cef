#pragma once

#include <vector>

#include "game/data/DataPlayerPerk.h"
#include "game/ui/panels/UIPlayerPerkItem.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

using PerkGroup = std::vector<DataPlayerPerk*>;

// One perk group of the perk tree: a row listing the group's perks.
class UIPlayerPerkList : public TListItem<UIPlayerPerkList, PerkGroup> {
  public:
    static constexpr const char* kTemplateName = "UIPlayerPerkList";

    // Unless set by whoever builds the entry, the scroll view is the first among its own
    // objects and the perks are the badge template.
    ListViewControl<UIPlayerPerkItem, DataPlayerPerk> List;

    void Refresh() override;
    void OnFree() override;

  protected:
    void Awake() override;
    void OnDestroy() override { List.Clear(); }
};

}  // namespace Game::Tidewend
