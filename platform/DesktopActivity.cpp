/*
 * Answers the ad bridge's calls on desktop, where no native ad service is present. Call picks the
 * action by method name: a video is handed to a DesktopAdStandIn, an interstitial is answered as
 * unfinished at once. Those immediate answers travel as the JSON messages that
 * BytedanceNativeCallback listens for, so the code above the bridge needs no desktop case.
 */
#include "platform/DesktopActivity.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MessageQueue.h"
#include "platform/BytedanceInteractionAd_ShowResult.h"
#include "platform/BytedanceNativeCallback.h"
#include "platform/BytedanceRewardVideoAd_ShowResult.h"
#include "platform/DesktopAdStandIn.h"

namespace Halvane {

namespace {
// The (placement, context id) of a show; false when the arguments are not of that form.
bool ReadShow(const std::vector<ActivityArg>& rArgs, int32_t& rContextId) {
    // The size is tested first so that the indexing is valid, and the kinds before std::get, which
    // throws on the wrong one.
    if (rArgs.size() != 2 || !std::holds_alternative<std::string>(rArgs[0]) ||
        !std::holds_alternative<int32_t>(rArgs[1]))
        return false;
    rContextId = std::get<int32_t>(rArgs[1]);
    return true;
}

template <class TResult>
void AnswerUnfinished(const char* rMessage, int32_t nContextId) {
    // Only the id is set. IsFinish stays false and Error empty, so the waiting request reports an
    // unfinished ad but shows no error tip.
    TResult result;
    result.ContextId = nContextId;
    tw::MessageQueue::Post(BytedanceNativeCallback::kObjectName, rMessage, result.ToJson());
}
}  // namespace

bool DesktopActivity::Call(const std::string& rMethod, const std::vector<ActivityArg>& rArgs) {
    if (rMethod == "ShowRewardVideoAd")
        return ShowRewardVideoAd(rArgs);
    if (rMethod == "CancelRewardVideoAd") {
        if (DesktopAdStandIn* video = mVideo.Get())
            video->Cancel();
        // Emptied so that the next show is not turned away as a second video.
        mVideo = nullptr;
        return true;
    }
    if (rMethod == "ShowInteractionAd")
        return ShowInteractionAd(rArgs);
    // There is never anything to cancel, because an interstitial is answered within its show call.
    if (rMethod == "CancelInteractionAd")
        return true;
    if (rMethod == "InitUMeng") {
        tw::Log::Info("Desktop: no analytics here; nothing is collected or sent");
        return true;
    }
    tw::Log::Warning(tw::Format("Desktop activity: no method \"{0}\"", rMethod));
    return false;
}

bool DesktopActivity::ShowRewardVideoAd(const std::vector<ActivityArg>& rArgs) {
    int32_t id = 0;
    if (!ReadShow(rArgs, id)) {
        tw::Log::Error("Desktop activity: ShowRewardVideoAd needs a placement and a context id");
        return false;
    }
    // With video 3 still running, a show with id 4 gets an unfinished reply for 4, and video 3
    // goes on. Without a reply, 4 would stay in the pending table.
    if (mVideo) {
        // One video at a time: the second show is answered at once.
        AnswerUnfinished<BytedanceRewardVideoAd_ShowResult>("OnNativeShowRewardVideoAd", id);
        return true;
    }
    mVideo = DesktopAdStandIn::Begin(id);
    return true;
}

bool DesktopActivity::ShowInteractionAd(const std::vector<ActivityArg>& rArgs) {
    int32_t id = 0;
    if (!ReadShow(rArgs, id)) {
        tw::Log::Error("Desktop activity: ShowInteractionAd needs a placement and a context id");
        return false;
    }
    tw::Log::Info("Desktop: no interstitial ads here; answered unfinished");
    // The reply is needed even though no ad is shown: it removes the pending entry and lets the
    // request raise its finish event.
    AnswerUnfinished<BytedanceInteractionAd_ShowResult>("OnNativeShowInteractionAd", id);
    return true;
}

}  // namespace Halvane
