#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tw::ui {
class Text;
}

namespace Skerrow {

// Frames per second over samples of game time, with two decimals. Game time stands still
// while the game is paused, so no value comes then.
class UIFPS : public tw::Behaviour {
  public:
    tw::Ref<tw::ui::Text> Text;
    float SampleTime = 0.5f;

    void Update() override;

  private:
    float mTime = 0.0f;
    int32_t mFrameCount = 0;
};

}  // namespace Skerrow
