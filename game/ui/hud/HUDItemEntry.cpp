/*
 * Shows the entry's string, or an empty text when it has no data.
 */
#include "game/ui/hud/HUDItemEntry.h"

namespace Game::Tidewend {

void HUDItemEntry::Refresh() {
    if (tw::ui::Text* text = Text.Get())
        text->SetText(Data ? *Data : std::string());
}

}  // namespace Game::Tidewend
