/*
 * Stores the ad settings in public fields and serves them through the IRemoteConfig accessors.
 * Nothing is checked or clamped on the way, so a value outside its range is stored and returned as
 * given. The initial values apply wherever neither an asset nor a reply sets others.
 */
#pragma once

#include <string>

#include "game/ads/IRemoteConfig.h"

namespace Game::Tidewend {

// The configuration as plain fields: what the asset authors, and the base of a remote reply.
class RemoteConfigDefault : public IRemoteConfig {
  public:
    bool mIsAntiAddiction = true;
    float mShowFeedProbability = 0.0f;
    // Independent of the probability here; a remote reply derives it from its own probability
    // instead.
    bool mIsAutoShowIAd = false;
    // In seconds: 180 is three minutes.
    float mAutoShowIAdInterval = 180.0f;
    float mAutoShowIAdProbability = 0.0f;

    bool GetIsAntiAddiction() const override { return mIsAntiAddiction; }
    void SetIsAntiAddiction(bool bValue) override { mIsAntiAddiction = bValue; }
    float GetShowFeedProbability() const override { return mShowFeedProbability; }
    void SetShowFeedProbability(float fValue) override { mShowFeedProbability = fValue; }
    bool GetIsAutoShowIAd() const override { return mIsAutoShowIAd; }
    void SetIsAutoShowIAd(bool bValue) override { mIsAutoShowIAd = bValue; }
    float GetAutoShowIAdInterval() const override { return mAutoShowIAdInterval; }
    void SetAutoShowIAdInterval(float fValue) override { mAutoShowIAdInterval = fValue; }
    float GetAutoShowIAdProbability() const override { return mAutoShowIAdProbability; }
    void SetAutoShowIAdProbability(float fValue) override { mAutoShowIAdProbability = fValue; }

    std::string ToString() const;
};

}  // namespace Game::Tidewend
