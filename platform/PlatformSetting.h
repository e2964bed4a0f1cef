#pragma once

#include <string>

#include "framework/core/TSingletonSetting.h"

namespace Game::Tidewend {

// The native services' settings. The authored values are placeholders: this build has no
// ad network, analytics or remote configuration, and no review address.
class PlatformSetting : public Skerrow::TSingletonSetting<PlatformSetting> {
  public:
    // The rewarded-video placement, 9 digits.
    std::string RewardVideoAdUnitId = "000000000";
    // The analytics application key, 24 hexadecimal digits.
    std::string UMengAppKey = "000000000000000000000000";
    // The host of the remote ad-configuration endpoint (https); empty: none.
    std::string RemoteConfigHost;
    // The application identifier sent to that endpoint, 24 hexadecimal digits.
    std::string ApplicationId = "000000000000000000000000";
    // Where a store review is asked for (https); empty: none, and the request is refused.
    std::string AppReviewUrl;

    // The settings in force; the built-in placeholders when the asset gives nothing.
    static const PlatformSetting& Current();
};

}  // namespace Game::Tidewend
