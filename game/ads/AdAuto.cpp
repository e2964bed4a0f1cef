/*
 * Counts game time since the last ad event and, once past the configured interval, draws a chance
 * to show an interstitial. mStartTime holds elapsed seconds, not a moment: the four ad events,
 * enabling and every draw put it back to zero.
 */
#include "game/ads/AdAuto.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/ads/RemoteConfig.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

void AdAuto::OnEnable() {
    // Removed first, so that enabling again never doubles a subscription.
    Unsubscribe();
    if (GameEvent* events = GameEvent::Instance()) {
        Skerrow::Delegate<void()> reset(this, &AdAuto::SetStartTime);
        events->OnVAdStart.Subscribe(reset);
        events->OnVAdFinish.Subscribe(reset);
        events->OnIAdStart.Subscribe(reset);
        events->OnIAdFinish.Subscribe(reset);
    }
    SetStartTime();
}

void AdAuto::OnDestroy() {
    Unsubscribe();
}

void AdAuto::Unsubscribe() {
    GameEvent* events = GameEvent::GInstance.Get();
    if (!events)
        return;
    Skerrow::Delegate<void()> reset(this, &AdAuto::SetStartTime);
    events->OnVAdStart.Unsubscribe(reset);
    events->OnVAdFinish.Unsubscribe(reset);
    events->OnIAdStart.Unsubscribe(reset);
    events->OnIAdFinish.Unsubscribe(reset);
}

void AdAuto::SetStartTime() {
    mStartTime = 0.0f;
}

void AdAuto::Update() {
    const IRemoteConfig& config = RemoteConfig::InstanceCur();
    const float delta = tw::Time::DeltaTime();
    // A switched-off configuration or a paused frame freezes the count without clearing it.
    if (!config.GetIsAutoShowIAd() || !(delta > 0.0f))
        return;
    mStartTime += delta;
    // With an interval of 60, a count of exactly 60 still waits.
    if (!(mStartTime > config.GetAutoShowIAdInterval()))
        return;
    const float v = tw::Random::Value();
    if (v <= config.GetAutoShowIAdProbability()) {
        if (Ad* ad = Ad::Instance())
            ad->DoIAd(kRouteName);
    }
    // Runs after a failed draw too, so the next try is a whole interval away.
    SetStartTime();
}

}  // namespace Game::Tidewend
