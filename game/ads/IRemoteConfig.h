#pragma once

#include "engine/core/Object.h"

namespace Game::Tidewend {

// The ad decisions taken from configuration: authored defaults, or a reply from the remote
// endpoint once one is fetched.
class IRemoteConfig : public tw::Reflected {
  public:
    ~IRemoteConfig() override = default;

    // Set and logged; no decision reads it.
    virtual bool GetIsAntiAddiction() const = 0;
    virtual void SetIsAntiAddiction(bool bValue) = 0;
    // 0 to 1: the chance of a conditional second-kind interstitial.
    virtual float GetShowFeedProbability() const = 0;
    virtual void SetShowFeedProbability(float fValue) = 0;
    virtual bool GetIsAutoShowIAd() const = 0;
    virtual void SetIsAutoShowIAd(bool bValue) = 0;
    // Seconds of game time between tries.
    virtual float GetAutoShowIAdInterval() const = 0;
    virtual void SetAutoShowIAdInterval(float fValue) = 0;
    // 0 to 1: the chance per try.
    virtual float GetAutoShowIAdProbability() const = 0;
    virtual void SetAutoShowIAdProbability(float fValue) = 0;
};

}  // namespace Game::Tidewend
