/*
 * Fills one task row from its TaskState and connects its three buttons to a claim or a tip. The
 * base class's SetData stores the task and calls Refresh, which reads the task's table row, then
 * the reward's item row, then the progress; each item-added event from the hub runs the same
 * Refresh again. A claim goes to the player module, while the other two buttons only broadcast a
 * tip. Awake and OnDestroy must stay paired, since the tokens in mTokens are what removes the
 * click listeners.
 */
#include "game/ui/panels/UITaskItem.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "framework/core/Delegate.h"
#include "game/data/DataItem.h"
#include "game/data/DataTask.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/widgets/ItemIcon.h"

namespace Game::Tidewend {

namespace {

using AddHandler = Skerrow::Delegate<void(int32_t, int32_t)>;

void SetShown(const tw::Ref<tw::ui::Button>& rButton, bool bShown) {
    if (tw::ui::Button* button = rButton.Get())
        button->GetGameObject()->SetActive(bShown);
}

void Tip(const char* rText) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastTips(rText);
}

}  // namespace

void UITaskItem::Awake() {
    // OnDestroy lists the buttons in this same order, because mTokens[i] belongs to the i-th
    // button.
    tw::ui::Button* buttons[] = {BtnRecvReward.Get(), BtnCompleted.Get(), BtnIncomplete.Get()};
    void (UITaskItem::*actions[])() = {&UITaskItem::OnBtn_Recv, &UITaskItem::OnBtn_Completed,
                                       &UITaskItem::OnBtn_Incomplete};
    for (int i = 0; i < 3; ++i)
        if (buttons[i] != nullptr) {
            auto action = actions[i];
            mTokens[i] = buttons[i]->OnClick().AddListener([this, action] { (this->*action)(); });
        }
    if (GameEvent* events = GameEvent::Instance()) {
        const AddHandler handler(this, &UITaskItem::GameEvent_OnAddItem);
        // Removing an equal handler first keeps the row subscribed once, so one added item causes
        // one Refresh.
        events->OnAddItem.Unsubscribe(handler);
        events->OnAddItem.Subscribe(handler);
    }
}

void UITaskItem::OnDestroy() {
    tw::ui::Button* buttons[] = {BtnRecvReward.Get(), BtnCompleted.Get(), BtnIncomplete.Get()};
    for (int i = 0; i < 3; ++i)
        if (buttons[i] != nullptr)
            buttons[i]->OnClick().RemoveListener(mTokens[i]);
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnAddItem.Unsubscribe(AddHandler(this, &UITaskItem::GameEvent_OnAddItem));
}

// The id and count are not needed: the row reads its whole state again whichever item came in.
void UITaskItem::GameEvent_OnAddItem(int32_t, int32_t) {
    Refresh();
}

void UITaskItem::Refresh() {
    // A pooled row stays subscribed after OnFree has cleared Data, so events still arrive here
    // without a task.
    if (Data == nullptr)
        return;
    DataTask* row = Data->Data();
    if (row == nullptr)
        return;
    GameData* tables = GameSetting::Tables();
    if (const DataItem* reward = tables ? tables->GetDataItemFromItemId(row->ItemId) : nullptr) {
        // Before :: only types and namespaces are looked up, so ItemIcon::Find below means the
        // class even though the row has a field of that name.
        if (tw::ui::Image* icon = ItemIcon.Get())
            icon->SetSprite(ItemIcon::Find(row->ItemId));
        // A reward named Wood with Count 5 reads "Woodx5".
        if (tw::ui::Text* text = ItemText.Get())
            text->SetText(tw::Format("{0}x{1}", reward->Name, row->Count));
    }
    if (tw::ui::Text* desc = TaskDesc.Get())
        desc->SetText(row->Desc);
    const int32_t stat = Data->GetTaskStatNum();
    const int32_t req = Data->GetTaskReqNum();
    const bool done = Data->IsCompleted();
    if (tw::ui::Text* state = TaskState.Get()) {
        state->SetText(tw::Format("{0}/{1}", stat, req));
        state->SetColor(done ? TaskCompletedColor : TaskIncompleteColor);
    }
    // The three conditions exclude each other and cover every case, so one button is meant to
    // show: unfinished, finished but unclaimed, or claimed.
    SetShown(BtnRecvReward, done && !Data->RecvReward);
    SetShown(BtnCompleted, done && Data->RecvReward);
    SetShown(BtnIncomplete, !done);
}

void UITaskItem::OnBtn_Recv() {
    if (Data == nullptr)
        return;
    // Nothing is redrawn here; the buttons change at the next Refresh.
    if (MPlayer* player = MPlayer::Instance())
        player->DoTaskRecv(Data);
}

void UITaskItem::OnBtn_Completed() {
    Tip("任务奖励已领取！");
}

void UITaskItem::OnBtn_Incomplete() {
    Tip("任务还未完成！");
}

}  // namespace Game::Tidewend
