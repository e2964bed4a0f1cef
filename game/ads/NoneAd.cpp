/*
 * Refuses a video at once: a tip if the hub exists, then false.
 */
#include "game/ads/NoneAd.h"

#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

void NoneAd::DoVAd(VAdCallback rCallback) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastTips("暂无广告");
    if (rCallback)
        rCallback(false);
}

}  // namespace Game::Tidewend
