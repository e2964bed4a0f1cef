#pragma once

#include <memory>
#include <string>

#include "framework/core/TSingletonSetting.h"
#include "game/ads/IAd.h"

namespace Game::Tidewend {

// The one door through which gameplay and the panels ask for ads. Each request goes to the
// authored provider; with none, nothing happens and no callback comes.
class Ad : public Skerrow::TSingletonSetting<Ad> {
  public:
    std::shared_ptr<IAd> Impl;

    // The route names which screen asked; it only travels to the provider's event.
    void DoVAd(VAdCallback rCallback, const std::string& rRouteName);
    void CancelVAd();
    void DoIAd(const std::string& rRouteName);
    void CancelIAd();
    // With bRandom the interstitial goes out only with the configured chance.
    void DoIAd2(const std::string& rRouteName, bool bRandom);
    void CancelIAd2();
};

}  // namespace Game::Tidewend
