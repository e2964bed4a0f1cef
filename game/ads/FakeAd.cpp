/*
 * Plays out a video request as a round trip through the GameEvent hub. DoVAd stores the callback
 * and broadcasts the request; the answer arrives as OnVADStateChanged, whose handler runs the
 * stored callback and then broadcasts the finish. The subscription is made lazily, by CheckInit at
 * the start of each Do call, and the destructor takes it back.
 */
#include "game/ads/FakeAd.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/core/Delegate.h"

namespace Game::Tidewend {

namespace {

using StateHandler = Skerrow::Delegate<void(bool)>;

}  // namespace

FakeAd::~FakeAd() {
    if (GameEvent* events = mEvents.Get())
        events->OnVADStateChanged.Unsubscribe(
            StateHandler(this, &FakeAd::GameEvent_OnVADStateChanged));
}

void FakeAd::CheckInit() {
    if (mIsInit && mEvents)
        return;
    GameEvent* events = GameEvent::Instance();
    // Without a hub nothing is marked as done, so the next Do call tries again.
    if (events == nullptr)
        return;
    mIsInit = true;
    mEvents = tw::Ref<GameEvent>(events);
    const StateHandler handler(this, &FakeAd::GameEvent_OnVADStateChanged);
    // Removed before it is added, so that one answer does not run the handler twice.
    events->OnVADStateChanged.Unsubscribe(handler);
    events->OnVADStateChanged.Subscribe(handler);
}

void FakeAd::DoVAd(VAdCallback rCallback) {
    CheckInit();
    // Stored before the broadcasts, because an answer given during them already reads mCallback.
    mCallback = std::move(rCallback);
    if (GameEvent* events = GameEvent::Instance()) {
        events->BroadcastVADFakeShow();
        events->BroadcastVAdStart();
    }
}

void FakeAd::GameEvent_OnVADStateChanged(bool rIsFinish) {
    if (LogAPICall)
        tw::Log::Error(tw::Format("VAd - {0}", rIsFinish));
    // A copy: the callback may ask for the next video, which replaces mCallback.
    if (VAdCallback callback = mCallback)
        callback(rIsFinish);
    // The hub is looked up after the callback, which may have run code that ends it.
    if (GameEvent* events = mEvents.Get())
        events->BroadcastVAdFinish();
}

void FakeAd::CancelVAd() {
    tw::Log::Error("CancelVAd");
}

void FakeAd::DoIAd() {
    CheckInit();
    if (LogAPICall)
        tw::Log::Error("IAd");
}

void FakeAd::CancelIAd() {
    tw::Log::Error("CancelIAd");
}

void FakeAd::DoIAd2() {
    CheckInit();
    if (LogAPICall)
        tw::Log::Error("IAd2");
}

void FakeAd::CancelIAd2() {
    tw::Log::Error("CancelIAd2");
}

void FakeAd::DoEvent(const std::string& rEventName, const std::string& rRouteName) {
    CheckInit();
    if (LogAPICall)
        tw::Log::Error("Event(Name:" + rEventName + "," + rRouteName + ")");
}

}  // namespace Game::Tidewend
