/*
 * Runs a 15 second countdown in place of a video and broadcasts whether it was watched. StartAD
 * activates the panel and sets the end time, Update counts down, and the first answer, by button
 * or by timeout, hides the panel and ends the count.
 */
#include "game/ui/panels/UIFakeAD.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

namespace {

using ShowHandler = Skerrow::Delegate<void()>;

}  // namespace

void UIFakeAD::OnEnable() {
    if (GameEvent* events = GameEvent::Instance()) {
        const ShowHandler handler(this, &UIFakeAD::GameEvent_OnVADFakeShow);
        events->OnVADFakeShow.Unsubscribe(handler);
        events->OnVADFakeShow.Subscribe(handler);
    }
}

void UIFakeAD::OnDisable() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnVADFakeShow.Unsubscribe(ShowHandler(this, &UIFakeAD::GameEvent_OnVADFakeShow));
}

void UIFakeAD::Start() {
    if (tw::ui::Button* ok = Ok.Get())
        mOkToken = ok->OnClick().AddListener([this] { OnClickOk(); });
    if (tw::ui::Button* cancel = Cancel.Get())
        mCancelToken = cancel->OnClick().AddListener([this] { OnClickCancel(); });
}

void UIFakeAD::OnDestroy() {
    if (tw::ui::Button* ok = Ok.Get())
        ok->OnClick().RemoveListener(mOkToken);
    if (tw::ui::Button* cancel = Cancel.Get())
        cancel->OnClick().RemoveListener(mCancelToken);
}

void UIFakeAD::StartAD() {
    GetGameObject()->SetActive(true);
    const float now = tw::Time::RealtimeSinceStartup();
    // Started at 100 s, the count ends at 115 s and the label reads 15. A frame at 101.02 s leaves
    // 13.98 s, cut to 13, and the next change comes no earlier than 102.02 s.
    mEndTime = now + kShowTime;
    mCounting = true;
    // The count shows at once, also when the panel was last stamped less than 1 s ago.
    mLastUpdateTime = now;
    if (tw::ui::Text* timer = Timer.Get())
        timer->SetText(tw::Format("{0}", static_cast<int>(kShowTime)));
}

void UIFakeAD::Update() {
    if (!mCounting)
        return;
    const float now = tw::Time::RealtimeSinceStartup();
    const float remaining = mEndTime - now;
    if (now - mLastUpdateTime >= 1.0f) {
        mLastUpdateTime = now;
        if (tw::ui::Text* timer = Timer.Get())
            timer->SetText(tw::Format("{0}", static_cast<int>(remaining)));
    }
    // Running out counts as Ok. Hide clears mCounting, so the following frames do not answer
    // again.
    if (remaining <= 0.0f)
        OnClickOk();
}

void UIFakeAD::OnClickOk() {
    // Hidden before the broadcast: a handler that calls StartAD at once would otherwise have its
    // new countdown switched off by this Hide.
    Hide();
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastVADStateChanged(true);
}

void UIFakeAD::OnClickCancel() {
    Hide();
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastVADStateChanged(false);
}

void UIFakeAD::Hide() {
    mCounting = false;
    GetGameObject()->SetActive(false);
}

}  // namespace Game::Tidewend
