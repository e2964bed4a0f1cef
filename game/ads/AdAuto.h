#pragma once

#include "engine/core/Behaviour.h"

namespace Game::Tidewend {

// Shows interstitials on its own when the ad configuration asks for it: one try each time
// more than the interval of unpaused game time has passed without an ad event. It keeps
// its subscriptions while it exists, also while disabled, and drops them when it goes.
class AdAuto : public tw::Behaviour {
  public:
    static constexpr const char* kRouteName = "自动展示IAd";

    float mStartTime = 0.0f;

    void SetStartTime();

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Unsubscribe();
};

}  // namespace Game::Tidewend
