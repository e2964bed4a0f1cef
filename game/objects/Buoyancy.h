#pragma once

#include "engine/core/Math.h"

namespace tw {
class GameObject;
class Rigidbody;
class WaterSurface;
}  // namespace tw

namespace Game::Tidewend {

// The lift that keeps dropped items and broken pieces afloat.
class Buoyancy {
  public:
    struct Settings {
        float WaterForce = 0.5f;
        float WaterForceDistance = 1.0f;
        float WaterDamping = 0.05f;
        float WaterBalanceForceFraction = 0.02f;
        float WaterLevelOffset = 0.4f;
    };

    // One step for a body below the wave surface: lift in proportion to the depth (full
    // from WaterForceDistance down), a share of it at the lowest point of the first active
    // collider so that the body rights itself, then damping. Nothing above the surface.
    // Returns whether the body was below it.
    static bool Apply(tw::GameObject& rObject, tw::Rigidbody& rBody, const tw::WaterSurface* rWater,
                      const Settings& rSettings);
};

}  // namespace Game::Tidewend
