/*
 * Formats the five settings as one line of text, which RemoteConfigPelmoraBase::From logs after
 * filling them.
 */
#include "game/ads/RemoteConfigDefault.h"

#include "engine/core/Format.h"

namespace Game::Tidewend {

std::string RemoteConfigDefault::ToString() const {
    return tw::Format(
        "IsAntiAddiction={0}, ShowFeedProbability={1}, IsAutoShowIAd={2}, "
        "AutoShowIAdInterval={3}, AutoShowIAdProbability={4}",
        mIsAntiAddiction, mShowFeedProbability, mIsAutoShowIAd, mAutoShowIAdInterval,
        mAutoShowIAdProbability);
}

}  // namespace Game::Tidewend
