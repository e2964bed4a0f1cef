#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "framework/core/MulticastDelegate.h"

namespace Halvane {

// The receiver of the ad bridge's replies, on the resident object "BytedanceCallback".
// The replies arrive as by-name messages with one text each.
class BytedanceNativeCallback : public tw::Behaviour {
  public:
    static constexpr const char* kObjectName = "BytedanceCallback";
    // Set when it starts, cleared when it is destroyed.
    static inline tw::Ref<BytedanceNativeCallback> Instance;

    // Raised with the text of "OnNativeShowTips"; nothing listens in the game.
    Skerrow::MulticastDelegate<const std::string&> OnShowTips{"BytedanceNativeCallback.OnShowTips"};

    BytedanceNativeCallback();

    void OnNativeShowTips(const std::string& rMessage);
    // A text that is not a reply record is logged and dropped.
    void OnNativeShowRewardVideoAd(const std::string& rJson);
    void OnNativeShowInteractionAd(const std::string& rJson);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Halvane
