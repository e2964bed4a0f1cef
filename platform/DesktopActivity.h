#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "platform/IActivity.h"

namespace Halvane {

class DesktopAdStandIn;

// The activity of the desktop build. There is no ad network and no analytics: a rewarded
// video is the real-time stand-in (DesktopAdStandIn), an interstitial is answered
// unfinished at once, analytics only logs. Every show is answered exactly once, with its
// context id, through the message queue.
class DesktopActivity : public IActivity {
  public:
    bool Call(const std::string& rMethod, const std::vector<ActivityArg>& rArgs) override;

    // The running stand-in video, or null.
    DesktopAdStandIn* RunningVideo() const { return mVideo.Get(); }

  private:
    bool ShowRewardVideoAd(const std::vector<ActivityArg>& rArgs);
    bool ShowInteractionAd(const std::vector<ActivityArg>& rArgs);

    tw::Ref<DesktopAdStandIn> mVideo;
};

}  // namespace Halvane
