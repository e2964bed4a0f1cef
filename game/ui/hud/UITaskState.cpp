/*
 * Keeps the HUD task line in step with the player's focused task. Awake subscribes RefreshText to
 * the task list event, each event rewrites the text and the visibility, and OnDestroy takes the
 * subscription back.
 */
#include "game/ui/hud/UITaskState.h"

#include "engine/core/GameObject.h"
#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/player/TaskState.h"

namespace Game::Tidewend {

namespace {

using Handler = Skerrow::Delegate<void()>;

}  // namespace

void UITaskState::Awake() {
    if (GameEvent* events = GameEvent::Instance()) {
        events->OnUpdateTaskCurrentList.Unsubscribe(Handler(this, &UITaskState::RefreshText));
        events->OnUpdateTaskCurrentList.Subscribe(Handler(this, &UITaskState::RefreshText));
    }
}

void UITaskState::OnDestroy() {
    // An empty GInstance means there is no hub left to unsubscribe from.
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnUpdateTaskCurrentList.Unsubscribe(Handler(this, &UITaskState::RefreshText));
}

void UITaskState::RefreshText() {
    MPlayer* player = MPlayer::Instance();
    TaskState* focus = player ? player->TaskFocus.get() : nullptr;
    if (tw::ui::Text* text = TaskDesc.Get())
        text->SetText(focus ? focus->Desc() : std::string());
    // With no player the focus is null too, so the line hides.
    GetGameObject()->SetActive(focus != nullptr);
}

}  // namespace Game::Tidewend
