#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "game/ads/IAd.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

// A provider for development builds that still makes the player wait: a video asks the
// main screen for its stand-in panel, and the panel's answer (its countdown or one of its
// buttons) reaches the callback.
class FakeAd : public IAd {
  public:
    // Logs each call, to follow the ad flow without a device.
    bool LogAPICall = false;
    // The pending video's callback. Kept after the answer: the panel may answer again.
    VAdCallback mCallback;

    FakeAd() = default;
    FakeAd(const FakeAd&) = delete;
    FakeAd& operator=(const FakeAd&) = delete;
    ~FakeAd() override;

    void DoVAd(VAdCallback rCallback) override;
    void CancelVAd() override;
    void DoIAd() override;
    void CancelIAd() override;
    void DoIAd2() override;
    void CancelIAd2() override;
    void DoEvent(const std::string& rEventName, const std::string& rRouteName) override;

    bool IsInit() const { return mIsInit; }

  private:
    // Subscribes to the panel's answer once. Again only when the hub it listened to is gone.
    void CheckInit();
    void GameEvent_OnVADStateChanged(bool rIsFinish);

    bool mIsInit = false;
    tw::Ref<GameEvent> mEvents;
};

}  // namespace Game::Tidewend
