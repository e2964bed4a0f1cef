/*
 * Plays a rewarded video as a countdown and reports its outcome as JSON over the message queue.
 * Begin builds the object and its badge and sets a deadline on the real-time clock; Update then
 * refreshes the badge until the deadline passes. Both endings, the timeout and Cancel, go through
 * Finish, and mAnswered keeps them to a single answer.
 */
#include "platform/DesktopAdStandIn.h"

#include <cmath>
#include <string>

#include "engine/core/MessageQueue.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/BytedanceNativeCallback.h"
#include "platform/BytedanceRewardVideoAd_ShowResult.h"

namespace Halvane {

namespace {
// Above every panel of the game, the ad mask included.
constexpr int kSortingOrder = 1000;

tw::ui::Text* MakeBadge(tw::GameObject& rRoot) {
    rRoot.AddComponent<tw::ui::RectTransform>();
    rRoot.AddComponent<tw::ui::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* box = tw::ui::RectTransform::Create("Badge", tw::ui::RectTransform::Of(&rRoot));
    // Anchor and pivot are both the top centre, so the -16 offset hangs the badge 16 units below
    // the top edge at any width.
    box->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    box->SetPivot({0.5f, 1.0f});
    box->SetAnchoredPosition({0.0f, -16.0f});
    box->SetSizeDelta({220.0f, 56.0f});
    auto* back = box->GetGameObject()->AddComponent<tw::ui::Image>();
    back->SetColor(tw::Color(0.05f, 0.07f, 0.1f, 0.85f));
    back->SetRaycastTarget(false);
    auto* label = tw::ui::RectTransform::Create("Label", box);
    // Anchors stretched over the whole box with a zero size delta make the label exactly as large
    // as the box.
    label->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    label->SetSizeDelta({0.0f, 0.0f});
    auto* text = label->GetGameObject()->AddComponent<tw::ui::Text>();
    text->SetFontSize(26);
    text->SetAlignment(tw::TextAnchor::MiddleCenter);
    text->SetColor(tw::Color(1.0f, 1.0f, 1.0f, 1.0f));
    text->SetRaycastTarget(false);
    return text;
}
}  // namespace

DesktopAdStandIn* DesktopAdStandIn::Begin(int32_t nContextId) {
    tw::GameObject* root = tw::GameObject::CreateResident(kObjectName);
    tw::ui::Text* badge = MakeBadge(*root);
    auto* standIn = root->AddComponent<DesktopAdStandIn>();
    standIn->mContextId = nContextId;
    standIn->mEndTime = tw::Time::RealtimeAsDouble() + kSeconds;
    standIn->mBadge = badge;
    badge->SetText("广告 " + std::to_string(standIn->RemainingSeconds()));
    return standIn;
}

int DesktopAdStandIn::RemainingSeconds() const {
    const double left = mEndTime - tw::Time::RealtimeAsDouble();
    // Rounded up, so 14.2 s left shows 15 and 0.3 s shows 1; 0 appears only once the deadline is
    // reached.
    return left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
}

void DesktopAdStandIn::Update() {
    if (mAnswered)
        return;
    if (tw::Time::RealtimeAsDouble() >= mEndTime) {
        Finish(true);
        return;
    }
    if (tw::ui::Text* badge = mBadge.Get())
        badge->SetText("广告 " + std::to_string(RemainingSeconds()));
}

void DesktopAdStandIn::Cancel() {
    if (!mAnswered)
        Finish(false);
}

void DesktopAdStandIn::Finish(bool bIsFinish) {
    // Set before the post and the destroy, so an Update or Cancel that still arrives finds the
    // show answered.
    mAnswered = true;
    BytedanceRewardVideoAd_ShowResult result;
    result.ContextId = mContextId;
    result.IsFinish = bIsFinish;
    tw::MessageQueue::Post(BytedanceNativeCallback::kObjectName, "OnNativeShowRewardVideoAd",
                           result.ToJson());
    tw::Object::Destroy(GetGameObject());
}

}  // namespace Halvane
