#pragma once

#include "engine/core/Behaviour.h"

namespace Game::Tidewend {

// Moves the streak mesh under it down and wraps it by one streak spacing, so that fixed
// streaks seem to fall for ever; one transform write a frame, no mesh upload.
class RainStreaks : public tw::Behaviour {
  public:
    // Metres a second.
    float FallSpeed = 12.0f;
    // The vertical period of the streak lattice; the wrap is invisible at this step.
    float Spacing = 2.0f;

  protected:
    void Update() override;

  private:
    float mOffset = 0.0f;
};

}  // namespace Game::Tidewend
