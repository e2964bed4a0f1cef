#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Halvane {

class IActivity;

// Told whether an ad was shown to the end, and the native side's error text.
using BytedanceAdCallback = std::function<void(bool, const std::string&)>;

// The ad bridge: each show gets the next context id of its kind and waits in the pending
// table of that kind until the reply with that id arrives (BytedanceNativeCallback).
class Bytedance {
  public:
    // The activity, fetched on first use and kept for the run.
    static inline std::shared_ptr<IActivity> AndroidPluginObject;
    static inline int32_t GVAdContextId = 0;
    static inline std::map<int32_t, BytedanceAdCallback> GVAdContextCallback;
    static inline int32_t GIAdContextId = 0;
    static inline std::map<int32_t, BytedanceAdCallback> GIAdContextCallback;

    // Makes the receiver of the replies, "BytedanceCallback", which lives for the run.
    static void Initialize();
    static void ShowVAd(const std::string& rAdUnitId, BytedanceAdCallback rCallback);
    static void ShowIAd(const std::string& rAdUnitId, BytedanceAdCallback rCallback);
    // Neither touches the pending tables: the native side still answers the show.
    static void CancelVAd();
    // The unit is not passed on.
    static void CancelIAd(const std::string& rAdUnitId);
    // An id that is not pending is ignored.
    static void OnVAdCompleted(int32_t nContextId, bool bIsFinish, const std::string& rError);
    static void OnIAdCompleted(int32_t nContextId, bool bIsFinish, const std::string& rError);
    static bool IsLoadingVAd() { return !GVAdContextCallback.empty(); }
    static bool IsLoadingIAd() { return !GIAdContextCallback.empty(); }

    // Forgets the activity, the counters and the pending requests (a new run in tests).
    static void Reset();

  private:
    static IActivity& Activity();
    static void Complete(std::map<int32_t, BytedanceAdCallback>& rPending, int32_t nContextId,
                         bool bIsFinish, const std::string& rError);
};

}  // namespace Halvane
