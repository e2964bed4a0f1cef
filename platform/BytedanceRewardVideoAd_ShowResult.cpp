/*
 * Converts the rewarded-video reply record from and to JSON text, through the helper template that
 * the interstitial record uses as well.
 */
#include "platform/BytedanceRewardVideoAd_ShowResult.h"

#include "platform/ShowResultJson.h"

namespace Halvane {

bool BytedanceRewardVideoAd_ShowResult::Read(const std::string& rText,
                                             BytedanceRewardVideoAd_ShowResult& rOut) {
    return detail::ReadShowResult(rText, rOut, "BytedanceRewardVideoAd_ShowResult");
}

std::string BytedanceRewardVideoAd_ShowResult::ToJson() const {
    return tw::ToJson(*this);
}

}  // namespace Halvane
