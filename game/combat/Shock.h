#pragma once

#include "engine/anim/AnimationCurve.h"

namespace tw {
class Transform;
}

namespace Game::Tidewend {

// A camera shake, authored on the destructibles: the curve maps the shake's progress in
// [0, 1] to an offset, scaled by Scale, over TimeLength seconds of game time.
class Shock {
  public:
    // A curve without keys counts as unset: the shake then never moves the transform.
    tw::AnimationCurve Curve;
    float TimeLength = 0.0f;
    float Scale = 0.0f;

    // Plays one frame of the shake started at StartTime (game time): the transform's local
    // position becomes (v x Scale, v x Scale, 0). True once more than TimeLength has
    // passed; a TimeLength of 0 or less ends at once without moving anything.
    bool Update(float& StartTime, tw::Transform* rShockTransform) const;
};

}  // namespace Game::Tidewend
