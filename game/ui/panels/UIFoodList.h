#pragma once

#include "engine/core/Behaviour.h"
#include "game/player/Food.h"
#include "game/ui/panels/UIFoodListItem.h"
#include "game/ui/widgets/ListViewControl.h"

namespace Game::Tidewend {

// The player's active foods; refreshed on property changes only, so it does not count
// down in between.
class UIFoodList : public tw::Behaviour {
  public:
    ListViewControl<UIFoodListItem, Food> ItemList;

    void Refresh();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Game::Tidewend
