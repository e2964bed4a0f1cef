#pragma once

#include <string>

#include "game/ads/IAd.h"

namespace Game::Tidewend {

// A provider for development builds: every video ends at once with the authored result.
class DummyAd : public IAd {
  public:
    // Logs each call, to follow the ad flow without a device.
    bool LogAPICall = false;
    // What every video reports.
    bool VAdIsFinish = true;

    void DoVAd(VAdCallback rCallback) override;
    void CancelVAd() override {}
    void DoIAd() override;
    void CancelIAd() override {}
    void DoIAd2() override;
    void CancelIAd2() override {}
    void DoEvent(const std::string& rEventName, const std::string& rRouteName) override;
};

}  // namespace Game::Tidewend
