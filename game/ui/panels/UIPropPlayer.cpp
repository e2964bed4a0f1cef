/*
 * Writes the player's health into the label at start; without a label or a player module the text
 * is left as it was.
 */
#include "game/ui/panels/UIPropPlayer.h"

#include "engine/core/Format.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

void UIPropPlayer::Start() {
    Refresh();
}

void UIPropPlayer::Refresh() {
    const MPlayer* player = MPlayer::Instance();
    if (tw::ui::Text* health = Health.Get(); health != nullptr && player != nullptr)
        health->SetText(tw::Format("健{0}", player->Health));
}

}  // namespace Game::Tidewend
