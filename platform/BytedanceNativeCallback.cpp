/*
 * Receives the native side's messages by name, turns each ad reply from JSON into a record and
 * hands its fields to Bytedance, which finds the waiting callback. Instance lets
 * Bytedance::Initialize see that a receiver already exists.
 */
#include "platform/BytedanceNativeCallback.h"

#include "platform/Bytedance.h"
#include "platform/BytedanceInteractionAd_ShowResult.h"
#include "platform/BytedanceRewardVideoAd_ShowResult.h"

namespace Halvane {

// Bound at construction, so the handlers are in place before Awake runs.
BytedanceNativeCallback::BytedanceNativeCallback() {
    AnswerMessage("OnNativeShowTips", [this](const std::string& t) { OnNativeShowTips(t); });
    AnswerMessage("OnNativeShowRewardVideoAd",
                  [this](const std::string& t) { OnNativeShowRewardVideoAd(t); });
    AnswerMessage("OnNativeShowInteractionAd",
                  [this](const std::string& t) { OnNativeShowInteractionAd(t); });
}

void BytedanceNativeCallback::Awake() {
    // Before its first update: a reply delivered in the frame it was made finds it too.
    if (!Instance)
        Instance = this;
}

void BytedanceNativeCallback::Start() {
    // Unlike Awake, this overwrites: of two receivers, the one that starts last is kept.
    Instance = this;
}

void BytedanceNativeCallback::OnDestroy() {
    // Another receiver's reference is left alone; only its own, or one that no longer points to a
    // live object, is cleared.
    if (Instance.Get() == this || !Instance)
        Instance = nullptr;
}

void BytedanceNativeCallback::OnNativeShowTips(const std::string& rMessage) {
    OnShowTips.Invoke(rMessage);
}

void BytedanceNativeCallback::OnNativeShowRewardVideoAd(const std::string& rJson) {
    BytedanceRewardVideoAd_ShowResult result;
    // The message name picks the table and ContextId the entry in it.
    if (BytedanceRewardVideoAd_ShowResult::Read(rJson, result))
        Bytedance::OnVAdCompleted(result.ContextId, result.IsFinish, result.Error);
}

void BytedanceNativeCallback::OnNativeShowInteractionAd(const std::string& rJson) {
    BytedanceInteractionAd_ShowResult result;
    if (BytedanceInteractionAd_ShowResult::Read(rJson, result))
        Bytedance::OnIAdCompleted(result.ContextId, result.IsFinish, result.Error);
}

}  // namespace Halvane
