/*
 * Decides whether an ad request may go out now and, if so, starts a request object that looks
 * after itself until the reply. Cancels go straight to the bridge and leave the clocks as they
 * are.
 */
#include "platform/BytedanceAd.h"

#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "game/hub/GameEvent.h"
#include "platform/Bytedance.h"
#include "platform/BytedanceIAd2Convert.h"
#include "platform/BytedanceIAdConvert.h"
#include "platform/BytedanceVAdConvert.h"

namespace Game::Tidewend {

bool BytedanceAd::Accept(float& rRequestTime, float fInterval) {
    const float now = tw::Time::RealtimeSinceStartup();
    // A video accepted at 100 s blocks one at 119 s and allows one at 120 s. A refusal does not
    // move the stamp, so repeated tries do not lengthen the wait.
    if (rRequestTime > 0.0f && now - rRequestTime < fInterval)
        return false;
    rRequestTime = now;
    return true;
}

void BytedanceAd::DoVAd(VAdCallback rCallback) {
    if (!Accept(VAdRequestTime, kVAdInterval)) {
        if (GameEvent* events = GameEvent::Instance())
            events->BroadcastTips(kVAdNotReady);
        return;
    }
    // No pointer is kept here: the callback that Start registers holds the object.
    std::make_shared<BytedanceVAdConvert>(std::move(rCallback))->Start();
}

void BytedanceAd::CancelVAd() {
    Halvane::Bytedance::CancelVAd();
}

void BytedanceAd::DoIAd() {
    if (Accept(IAdRequestTime, kIAdInterval))
        std::make_shared<BytedanceIAdConvert>(nullptr)->Start();
}

void BytedanceAd::CancelIAd() {
    Halvane::Bytedance::CancelIAd("");
}

void BytedanceAd::DoIAd2() {
    if (Accept(IAd2RequestTime, kIAdInterval))
        std::make_shared<BytedanceIAd2Convert>(nullptr)->Start();
}

void BytedanceAd::CancelIAd2() {
    Halvane::Bytedance::CancelIAd("");
}

}  // namespace Game::Tidewend
