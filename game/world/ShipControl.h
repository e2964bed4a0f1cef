#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Game::Tidewend {

// The ship. Its building pieces hang under BuildingRoot, which is what a player or an
// item standing on a piece rides with. Sailing, the wave ride and the registration with
// the world module join it with the ship itself.
class ShipControl : public tw::Behaviour {
  public:
    tw::Ref<tw::Transform> BuildingRoot;
};

}  // namespace Game::Tidewend
