/*
 * Writes the bound string to the Text, or an empty one without data.
 */
#include "game/ui/widgets/UITextItem.h"

#include "engine/ui/Text.h"

namespace Game::Tidewend {

void UITextItem::Refresh() {
    if (tw::ui::Text* text = Text.Get())
        text->SetText(Data != nullptr ? *Data : std::string());
}

}  // namespace Game::Tidewend
