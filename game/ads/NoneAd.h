#pragma once

#include <string>

#include "game/ads/IAd.h"

namespace Game::Tidewend {

// A provider for builds without ads: videos are refused with a tip.
class NoneAd : public IAd {
  public:
    void DoVAd(VAdCallback rCallback) override;
    void CancelVAd() override {}
    void DoIAd() override {}
    void CancelIAd() override {}
    void DoIAd2() override {}
    void CancelIAd2() override {}
    void DoEvent(const std::string&, const std::string&) override {}
};

}  // namespace Game::Tidewend
