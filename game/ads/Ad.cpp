/*
 * Passes ad requests and cancellations on to the current provider. A request is followed by an
 * event with the route name, sent to the same provider even if Impl changed meanwhile.
 */
#include "game/ads/Ad.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ads/RemoteConfig.h"

namespace Game::Tidewend {

void Ad::DoVAd(VAdCallback rCallback, const std::string& rRouteName) {
    // Held here: a provider may replace Impl from inside its own call.
    std::shared_ptr<IAd> impl = Impl;
    if (!impl)
        return;
    impl->DoVAd(std::move(rCallback));
    impl->DoEvent("VAd", rRouteName);
}

void Ad::CancelVAd() {
    if (std::shared_ptr<IAd> impl = Impl)
        impl->CancelVAd();
}

void Ad::DoIAd(const std::string& rRouteName) {
    std::shared_ptr<IAd> impl = Impl;
    if (!impl)
        return;
    impl->DoIAd();
    impl->DoEvent("IAd", rRouteName);
}

void Ad::CancelIAd() {
    if (std::shared_ptr<IAd> impl = Impl)
        impl->CancelIAd();
}

void Ad::DoIAd2(const std::string& rRouteName, bool bRandom) {
    if (bRandom) {
        const float v = tw::Random::Value();
        // A chance of 0.3 lets a draw of 0.25 through and stops 0.31. A stopped request sends no
        // event either.
        if (v > RemoteConfig::InstanceCur().GetShowFeedProbability()) {
            tw::Log::Warning("DoIAd2, 随机失败");
            return;
        }
    }
    std::shared_ptr<IAd> impl = Impl;
    if (!impl)
        return;
    impl->DoIAd2();
    // Reported under the same event name as DoIAd, so the provider cannot tell the two apart by
    // it.
    impl->DoEvent("IAd", rRouteName);
}

void Ad::CancelIAd2() {
    if (std::shared_ptr<IAd> impl = Impl)
        impl->CancelIAd2();
}

}  // namespace Game::Tidewend
