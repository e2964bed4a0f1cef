#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

// One text line of a list of stat or item lines.
class UIPropertiesInfoItem : public TListItem<UIPropertiesInfoItem, std::string> {
  public:
    static constexpr const char* kTemplateName = "UIPropertiesInfoItem";

    tw::Ref<tw::ui::Text> Text;

    void Refresh() override;
};

}  // namespace Game::Tidewend
