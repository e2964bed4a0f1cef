#include "platform/NoneAd.h"

#include "game/state/GameEvent.h"

namespace Game::Tidewend {

void NoneAd::DoVAd(VAdCallback rCallback) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastTips("暂无广告");
    if (rCallback)
        rCallback(false);
}

}  // namespace Game::Tidewend
