#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Skerrow {

// Points on a circle above ground.
class SpawnPosition {
  public:
    static constexpr int kPhysicCheckMaxNum = 1000;

    // A point of the circle around rCenter (angles from the engine's random numbers) with
    // ground of the named layers at least fMinHight high within 100 units below it. After
    // kPhysicCheckMaxNum + 1 misses, one more point, untested.
    static tw::Vector3 Sphere(tw::Vector3 rCenter, float fRadius, float fMinHight,
                              const std::vector<std::string>& rHightLayers);
};

}  // namespace Skerrow
