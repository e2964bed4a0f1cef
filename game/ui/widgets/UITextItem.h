#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/ui/widgets/TListItem.h"

namespace tw::ui {
class Text;
}

namespace Game::Tidewend {

// A list entry that shows its string.
class UITextItem : public TListItem<UITextItem, std::string> {
  public:
    static constexpr const char* kTemplateName = "UITextItem";
    tw::Ref<tw::ui::Text> Text;

    void Refresh() override;
};

}  // namespace Game::Tidewend
