#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/Item.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

enum class ENameDisplayType : int32_t { Name = 0, NameAndCount = 1, NameAndRequire = 2 };

// An entry of an item list: the icon and the name, with the count or with what the player
// has of it (quick and pocket lists only) against the count.
class UIListItem_Item : public TListItem<UIListItem_Item, Item> {
  public:
    static constexpr const char* kTemplateName = "UIListItem_Item";

    tw::Ref<tw::ui::Image> Icon;
    tw::Ref<tw::ui::Text> Name;
    ENameDisplayType NameDisplayType = ENameDisplayType::Name;

    void Refresh() override;
};

}  // namespace Game::Tidewend
