#pragma once

#include "game/objects/PickablePrefab.h"

namespace Game::Tidewend {

// A floating pick-up of the ocean chunks.
class FloatingPrefab : public PickablePrefab {
  public:
    // Passed to the wave sampling; nothing sets it.
    bool ApplyRipple = false;

  protected:
    float mLastUpdateTime = 0.0f;
};

}  // namespace Game::Tidewend
