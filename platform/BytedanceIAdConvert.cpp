/*
 * Carries one interstitial from show to reply. Start gives the bridge a callback that shares
 * ownership of this object, so it must already be held by a shared_ptr; the reply then runs
 * OnDone.
 */
#include "platform/BytedanceIAdConvert.h"

#include "game/hub/GameEvent.h"
#include "platform/Bytedance.h"

namespace Game::Tidewend {

void BytedanceIAdConvert::Start() {
    Halvane::Bytedance::ShowIAd(
        "", [self = shared_from_this()](bool bIsFinish, const std::string& rError) {
            self->OnDone(bIsFinish, rError);
        });
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastIAdStart();
}

void BytedanceIAdConvert::OnDone(bool bIsFinish, const std::string& rError) {
    if (mIAdCompleted)
        mIAdCompleted(bIsFinish);
    GameEvent* events = GameEvent::Instance();
    if (events && !bIsFinish && !rError.empty())
        events->BroadcastTips("广告显示错误[" + rError + "]");
    // Releases whatever the completion captured and keeps it from being called twice.
    mIAdCompleted = nullptr;
    if (events)
        events->BroadcastIAdFinish();
}

}  // namespace Game::Tidewend
