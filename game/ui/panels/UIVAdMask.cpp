/*
 * Drives the video overlay from two hub events and its own clock. The start event stamps the real
 * time, shows the root and raises the pause; the finish event clears the stamp and swaps the two
 * views; OnClose then hides the root and lowers the pause. mVAdStartTime doubles as the running
 * flag through kNoVideo, and mPaused keeps each pause matched by one resume.
 */
#include "game/ui/panels/UIVAdMask.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/hub/GameEvent.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

using Handler = Skerrow::Delegate<void()>;

void SetShown(const tw::Ref<tw::GameObject>& rObject, bool bShown) {
    if (tw::GameObject* go = rObject.Get())
        go->SetActive(bShown);
}

}  // namespace

void UIVAdMask::Initialize() {
    GameEvent* events = GameEvent::Instance();
    if (events == nullptr) {
        tw::Log::Error("UIVAdMask.Initialize: no event hub");
        return;
    }
    // Keeps each handler subscribed once if Initialize is called again.
    Unsubscribe();
    events->OnVAdStart.Subscribe(Handler(this, &UIVAdMask::GameEvent_OnVAdStart));
    events->OnVAdFinish.Subscribe(Handler(this, &UIVAdMask::GameEvent_OnVAdFinish));
}

void UIVAdMask::Awake() {
    if (tw::ui::Button* close = BtnClose.Get())
        mCloseToken = close->OnClick().AddListener([this] { OnClose(); });
}

void UIVAdMask::OnDestroy() {
    Unsubscribe();
    if (tw::ui::Button* close = BtnClose.Get())
        close->OnClick().RemoveListener(mCloseToken);
    // An overlay destroyed with its pause still up has to give it back, or the game would stay
    // paused.
    if (mPaused)
        if (MWorld* world = MWorld::Instance())
            world->DoPauseResume();
    mPaused = false;
}

void UIVAdMask::Unsubscribe() {
    if (GameEvent* events = GameEvent::GInstance.Get()) {
        events->OnVAdStart.Unsubscribe(Handler(this, &UIVAdMask::GameEvent_OnVAdStart));
        events->OnVAdFinish.Unsubscribe(Handler(this, &UIVAdMask::GameEvent_OnVAdFinish));
    }
}

void UIVAdMask::SetIsCanCancel(bool bValue) {
    mIsCanCancel = bValue;
    tw::Log::Warning(tw::Format("set IsCanCancel = {0}", bValue ? "True" : "False"));
}

void UIVAdMask::GameEvent_OnVAdStart() {
    // Measured on the real clock, so the pause raised below does not hold up the time-out.
    mVAdStartTime = tw::Time::RealtimeSinceStartup();
    GetGameObject()->SetActive(true);
    SetShown(ActiveVAd, true);
    SetShown(FinishVAd, false);
    // A second video while the overlay is up keeps the one pause it raised.
    if (!mPaused)
        if (MWorld* world = MWorld::Instance()) {
            world->DoPause();
            mPaused = true;
        }
}

void UIVAdMask::GameEvent_OnVAdFinish() {
    SetIsCanCancel(false);
    mVAdStartTime = kNoVideo;
    SetShown(ActiveVAd, false);
    SetShown(FinishVAd, true);
}

void UIVAdMask::Update() {
    if (!IsRunning())
        return;
    if (tw::Time::RealtimeSinceStartup() - mVAdStartTime < TimeOut)
        return;
    // The order matters: the finish handler lowers the cancel flag, so raising it first would be
    // lost. With TimeOut 10 and a start at 50, the first Update at 60 or later gets here, and the
    // cleared stamp then stops further checks.
    GameEvent_OnVAdFinish();
    SetIsCanCancel(true);
}

void UIVAdMask::OnClose() {
    // A running video cannot be closed; the finish event or the time-out has to clear the stamp
    // first.
    if (IsRunning())
        return;
    // The time-out raises this flag and a normal finish leaves it down, so a video that ended by
    // itself is closed without a cancel.
    if (mIsCanCancel) {
        SetIsCanCancel(false);
        if (Ad* ad = Ad::Instance())
            ad->CancelVAd();
    }
    GetGameObject()->SetActive(false);
    if (mPaused)
        if (MWorld* world = MWorld::Instance())
            world->DoPauseResume();
    mPaused = false;
}

}  // namespace Game::Tidewend
