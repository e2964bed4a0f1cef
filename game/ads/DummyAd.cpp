/*
 * Answers a video request inside the DoVAd call itself, so the caller's callback has already run
 * when DoVAd returns. The interstitial and event calls do nothing beyond an optional log line.
 */
#include "game/ads/DummyAd.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Game::Tidewend {

void DummyAd::DoVAd(VAdCallback rCallback) {
    if (LogAPICall)
        tw::Log::Error(tw::Format("VAd - {0}", VAdIsFinish));
    // Logged even with LogAPICall off; the callback still runs and receives false.
    if (!VAdIsFinish)
        tw::Log::Error("只有观看完广告才能获得奖励!");
    if (rCallback)
        rCallback(VAdIsFinish);
}

void DummyAd::DoIAd() {
    if (LogAPICall)
        tw::Log::Error("IAd");
}

void DummyAd::DoIAd2() {
    if (LogAPICall)
        tw::Log::Error("IAd2");
}

void DummyAd::DoEvent(const std::string& rEventName, const std::string& rRouteName) {
    if (LogAPICall)
        tw::Log::Error("Event(Name:" + rEventName + "," + rRouteName + ")");
}

}  // namespace Game::Tidewend
