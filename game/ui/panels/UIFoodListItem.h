#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/Food.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

// One active food: its icon and the whole seconds it still feeds, as of this refresh.
class UIFoodListItem : public TListItem<UIFoodListItem, Food> {
  public:
    static constexpr const char* kTemplateName = "UIFoodListItem";

    tw::Ref<tw::ui::Image> Icon;
    tw::Ref<tw::ui::Text> Name;

    void Refresh() override;
};

}  // namespace Game::Tidewend
