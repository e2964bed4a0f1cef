/*
 * Wires the ad bridge, the ad provider and analytics into the game at start-up. Analytics begins
 * either from the privacy event or directly from Initialize, both through the same handler.
 */
#include "platform/LinkHalvane.h"

#include <memory>

#include "game/ads/Ad.h"
#include "game/hub/GameEvent.h"
#include "platform/AppStore.h"
#include "platform/Bytedance.h"
#include "platform/BytedanceAd.h"
#include "platform/PlatformSetting.h"
#include "platform/UMeng.h"

namespace Game::Tidewend {

namespace {
constexpr const char* kChannel = "AppStore";
}  // namespace

void LinkHalvane::Initialize(bool bWaitTipAccept) {
    if (GameEvent* events = GameEvent::Instance()) {
        // Removed first: a second start-up in one run must not start analytics twice.
        events->OnPrivacyTipAccept.Unsubscribe(&LinkHalvane::Instance_OnPrivacyTipAccept);
        events->OnPrivacyTipAccept.Subscribe(&LinkHalvane::Instance_OnPrivacyTipAccept);
    }
    Halvane::Bytedance::Initialize();
    // Without an Ad instance no provider is installed and the rest of the start-up goes on.
    if (Ad* ad = Ad::Instance())
        ad->Impl = std::make_shared<BytedanceAd>();
    // The subscription above is made either way; this call covers a start that does not wait for
    // consent.
    if (!bWaitTipAccept)
        Instance_OnPrivacyTipAccept();
}

void LinkHalvane::RequestReview() {
    Halvane::AppStore::RequestReview();
}

tw::Routine LinkHalvane::InitCoroutine() {
    co_await tw::WaitForNextFrame{};
}

void LinkHalvane::Instance_OnPrivacyTipAccept() {
    Halvane::UMeng::InitUMeng(PlatformSetting::Current().UMengAppKey, kChannel);
}

}  // namespace Game::Tidewend
