#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

// One line of an item label.
class HUDItemEntry : public TListItem<HUDItemEntry, std::string> {
  public:
    static constexpr const char* kTemplateName = "HUD_ItemEntry";

    tw::Ref<tw::ui::Text> Text;

    void Refresh() override;
};

}  // namespace Game::Tidewend
