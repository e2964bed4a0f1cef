/*
 * Converts the interstitial reply record from and to JSON text, through the helper template that
 * the rewarded-video record uses as well.
 */
#include "platform/BytedanceInteractionAd_ShowResult.h"

#include "platform/ShowResultJson.h"

namespace Halvane {

bool BytedanceInteractionAd_ShowResult::Read(const std::string& rText,
                                             BytedanceInteractionAd_ShowResult& rOut) {
    return detail::ReadShowResult(rText, rOut, "BytedanceInteractionAd_ShowResult");
}

std::string BytedanceInteractionAd_ShowResult::ToJson() const {
    return tw::ToJson(*this);
}

}  // namespace Halvane
