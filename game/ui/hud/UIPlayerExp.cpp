/*
 * Keeps the level, experience bar and experience text in step with the player. Start draws them
 * once and subscribes Refresh to OnPlayerExpChanged; OnDestroy takes that subscription back, so
 * the event does not call a destroyed component.
 */
#include "game/ui/hud/UIPlayerExp.h"

#include "engine/core/Format.h"
#include "framework/core/Delegate.h"
#include "game/data/DataPlayerLevel.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

using Handler = Skerrow::Delegate<void()>;

}  // namespace

void UIPlayerExp::Start() {
    Refresh();
    if (GameEvent* events = GameEvent::Instance()) {
        // Unsubscribing first keeps this handler from being on the event twice.
        events->OnPlayerExpChanged.Unsubscribe(Handler(this, &UIPlayerExp::Refresh));
        events->OnPlayerExpChanged.Subscribe(Handler(this, &UIPlayerExp::Refresh));
    }
}

void UIPlayerExp::OnDestroy() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnPlayerExpChanged.Unsubscribe(Handler(this, &UIPlayerExp::Refresh));
}

void UIPlayerExp::Refresh() {
    MPlayer* player = MPlayer::Instance();
    if (player == nullptr)
        return;
    if (tw::ui::Text* lv = Lv.Get())
        lv->SetText(tw::Format("LV{0}", player->PlayerLevel()));
    // Set without notifying, so the slider's change listeners do not run for a mere display
    // update.
    if (tw::ui::Slider* exp = Exp.Get())
        exp->SetValueWithoutNotify(player->PlayerExpRate());
    if (tw::ui::Text* text = ExpText.Get()) {
        // Without a current level row the second number is 0, as in "120/0".
        const int32_t next = player->DataPLCurrent ? player->DataPLCurrent->NextLevelExp : 0;
        text->SetText(tw::Format("{0}/{1}", player->PlayerExp(), next));
    }
}

}  // namespace Game::Tidewend
