/*
 * Passes ad requests to the native activity and matches its replies to the callers' callbacks. A
 * show stores its callback under a fresh id and sends that id along; the reply brings the id back
 * through the receiver made by Initialize, and Complete takes the entry out and calls it. The
 * tables and counters are static and have no lock of their own.
 */
#include "platform/Bytedance.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/BytedanceNativeCallback.h"
#include "platform/IActivity.h"

namespace Halvane {

IActivity& Bytedance::Activity() {
    if (!AndroidPluginObject)
        AndroidPluginObject = IActivity::Current();
    return *AndroidPluginObject;
}

void Bytedance::Initialize() {
    tw::Log::Info("Halvane.Bytedance.Initialize");
    // A second start-up in one run keeps the one receiver: messages find a single object.
    if (BytedanceNativeCallback::Instance)
        return;
    tw::GameObject* receiver = tw::GameObject::CreateResident(BytedanceNativeCallback::kObjectName);
    receiver->AddComponent<BytedanceNativeCallback>();
}

void Bytedance::ShowVAd(const std::string& rAdUnitId, BytedanceAdCallback rCallback) {
    // Ids start at 0 and count up per kind, so id 0 may be pending for a video and an interstitial
    // at once; the reply's message name tells them apart.
    const int32_t id = GVAdContextId++;
    // Stored before the native call, so that even a reply given during the call would find its
    // entry.
    GVAdContextCallback[id] = std::move(rCallback);
    Activity().Call("ShowRewardVideoAd", {rAdUnitId, id});
}

void Bytedance::ShowIAd(const std::string& rAdUnitId, BytedanceAdCallback rCallback) {
    const int32_t id = GIAdContextId++;
    GIAdContextCallback[id] = std::move(rCallback);
    Activity().Call("ShowInteractionAd", {rAdUnitId, id});
}

void Bytedance::CancelVAd() {
    Activity().Call("CancelRewardVideoAd", {});
}

void Bytedance::CancelIAd(const std::string&) {
    Activity().Call("CancelInteractionAd", {});
}

void Bytedance::OnVAdCompleted(int32_t nContextId, bool bIsFinish, const std::string& rError) {
    Complete(GVAdContextCallback, nContextId, bIsFinish, rError);
}

void Bytedance::OnIAdCompleted(int32_t nContextId, bool bIsFinish, const std::string& rError) {
    Complete(GIAdContextCallback, nContextId, bIsFinish, rError);
}

void Bytedance::Complete(std::map<int32_t, BytedanceAdCallback>& rPending, int32_t nContextId,
                         bool bIsFinish, const std::string& rError) {
    auto it = rPending.find(nContextId);
    // Covers a repeated reply as well: the first one has already removed the entry.
    if (it == rPending.end())
        return;
    // Out of the table before the call: a callback that raises cannot leave its entry for
    // a second reply to pay again.
    BytedanceAdCallback callback = std::move(it->second);
    rPending.erase(it);
    // A show may be made with an empty callback, and calling an empty std::function would throw.
    if (callback)
        callback(bIsFinish, rError);
}

// Pending callbacks are dropped without being called.
void Bytedance::Reset() {
    AndroidPluginObject.reset();
    GVAdContextId = 0;
    GIAdContextId = 0;
    GVAdContextCallback.clear();
    GIAdContextCallback.clear();
}

}  // namespace Halvane
