/*
 * Carries one rewarded video from show to reply. Start passes the bridge a callback that shares
 * ownership of this object, so it must already be held by a shared_ptr; the reply runs OnDone.
 */
#include "platform/BytedanceVAdConvert.h"

#include "game/hub/GameEvent.h"
#include "platform/Bytedance.h"
#include "platform/PlatformSetting.h"

namespace Game::Tidewend {

void BytedanceVAdConvert::Start() {
    Halvane::Bytedance::ShowVAd(
        PlatformSetting::Current().RewardVideoAdUnitId,
        [self = shared_from_this()](bool bIsFinish, const std::string& rError) {
            self->OnDone(bIsFinish, rError);
        });
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastVAdStart();
}

void BytedanceVAdConvert::OnDone(bool bIsFinish, const std::string& rError) {
    // The caller learns the result before the finish event goes out, so its listeners run after
    // the callback has done its work.
    if (mVAdCompleted)
        mVAdCompleted(bIsFinish);
    GameEvent* events = GameEvent::Instance();
    if (events && !bIsFinish && !rError.empty())
        events->BroadcastTips("广告显示错误[" + rError + "]");
    mVAdCompleted = nullptr;
    if (events)
        events->BroadcastVAdFinish();
}

}  // namespace Game::Tidewend
