/*
 * Copies the bound string into the Text, or empties it without one.
 */
#include "game/ui/widgets/UIPropertiesInfoItem.h"

namespace Game::Tidewend {

void UIPropertiesInfoItem::Refresh() {
    if (tw::ui::Text* text = Text.Get())
        text->SetText(Data ? *Data : std::string());
}

}  // namespace Game::Tidewend
