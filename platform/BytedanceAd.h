#pragma once

#include <string>

#include "game/ads/IAd.h"

namespace Game::Tidewend {

// The provider over the native ad bridge. Requests are throttled on real time, each kind
// on its own clock; a clock counts only once it holds a stamp above 0.
class BytedanceAd : public IAd {
  public:
    static constexpr float kVAdInterval = 20.0f;
    static constexpr float kIAdInterval = 10.0f;
    static constexpr const char* kVAdNotReady = "广告在准备中，稍后再试...";

    // Real seconds since start of the last accepted request of each kind; -1: never.
    float VAdRequestTime = -1.0f;
    float IAdRequestTime = -1.0f;
    float IAd2RequestTime = -1.0f;

    // A throttled video shows a tip and its callback never comes.
    void DoVAd(VAdCallback rCallback) override;
    void CancelVAd() override;
    // A throttled interstitial is dropped without a word.
    void DoIAd() override;
    void CancelIAd() override;
    void DoIAd2() override;
    void CancelIAd2() override;
    void DoEvent(const std::string&, const std::string&) override {}

  private:
    // Stamps the clock and says true when a request of that kind may go out now.
    static bool Accept(float& rRequestTime, float fInterval);
};

}  // namespace Game::Tidewend
