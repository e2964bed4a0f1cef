#pragma once

#include "engine/core/Routine.h"

namespace Game::Tidewend {

// The game's side of the native services: started once by the launcher.
class LinkHalvane {
  public:
    // Subscribes the analytics start to the privacy accept, starts the ad bridge, puts a
    // new BytedanceAd into the Ad settings, and starts analytics now unless consent is
    // still awaited.
    static void Initialize(bool bWaitTipAccept);
    static void RequestReview();
    // Waits one frame.
    static tw::Routine InitCoroutine();
    // The analytics start.
    static void Instance_OnPrivacyTipAccept();
};

}  // namespace Game::Tidewend
