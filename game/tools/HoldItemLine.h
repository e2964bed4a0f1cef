#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tw {
class Transform;
}

namespace Game::Tidewend {

// A line of a thrown tool: stretches its object, a box one unit long along z, from From to
// To after every frame's movement.
class HoldItemLine : public tw::Behaviour {
  public:
    tw::Ref<tw::Transform> From;
    tw::Ref<tw::Transform> To;

    void Stretch();

  protected:
    void LateUpdate() override;
};

}  // namespace Game::Tidewend
