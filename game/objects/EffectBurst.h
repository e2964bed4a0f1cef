#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Game::Tidewend {

// The motion of a code-built burst: over the life of the effect on the same object, each
// child flies outward from the centre by Spread and shrinks away.
class EffectBurst : public tw::Behaviour {
  public:
    float Spread = 0.6f;

  protected:
    // The children's rest poses, once per instance.
    void Awake() override;
    void LateUpdate() override;

  private:
    struct RestPose {
        tw::Vector3 position;
        tw::Vector3 scale;
    };
    std::vector<RestPose> mRest;
};

}  // namespace Game::Tidewend
