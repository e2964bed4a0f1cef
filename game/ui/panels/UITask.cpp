/*
 * Shows the player's current tasks and keeps them up to date while the panel is enabled. Refresh
 * rebinds the list and is reached on enabling, through the task update event and through a message
 * sent by name. OnEnable and OnDisable pair the event subscription, while the close button's
 * listener lasts from Awake to OnDestroy.
 */
#include "game/ui/panels/UITask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

using Handler = Skerrow::Delegate<void()>;

}  // namespace

void UITask::Awake() {
    if (TaskCurrentList.List.Get() == nullptr)
        TaskCurrentList.List = GetGameObject()->GetComponentInChildren<tw::ui::ScrollRect>(true);
    if (TaskCurrentList.PrefabName.empty())
        TaskCurrentList.PrefabName = UITaskItem::kTemplateName;
    if (tw::ui::Button* close = BtnClose.Get())
        mCloseToken = close->OnClick().AddListener([this] { Close(); });
    AnswerMessage("Refresh", [this] { Refresh(); });
}

void UITask::OnEnable() {
    if (GameEvent* events = GameEvent::Instance()) {
        // Removing the handler first prevents a double subscription, which would refresh the list
        // twice per update.
        events->OnUpdateTaskCurrentList.Unsubscribe(Handler(this, &UITask::Refresh));
        events->OnUpdateTaskCurrentList.Subscribe(Handler(this, &UITask::Refresh));
    }
    if (Ad* ad = Ad::Instance())
        ad->DoIAd2(kAdRoute, true);
    // The screen's by-name message reaches the plane, not this child of it.
    Refresh();
}

void UITask::OnDisable() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnUpdateTaskCurrentList.Unsubscribe(Handler(this, &UITask::Refresh));
}

void UITask::OnDestroy() {
    if (tw::ui::Button* close = BtnClose.Get())
        close->OnClick().RemoveListener(mCloseToken);
    TaskCurrentList.Clear();
}

void UITask::Refresh() {
    MPlayer* player = MPlayer::Instance();
    // The list is bound to the player's own task list; without a player it gets a null source.
    TaskCurrentList.UpdateList(player ? &player->TaskCurrentList : nullptr);
}

void UITask::Close() {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchMainUI();
}

}  // namespace Game::Tidewend
