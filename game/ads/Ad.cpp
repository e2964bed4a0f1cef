#include "game/ads/Ad.h"

#include <utility>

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

void Ad::CancelIAd2() {
    if (std::shared_ptr<IAd> impl = Impl)
        impl->CancelIAd2();
}

}  // namespace Game::Tidewend
