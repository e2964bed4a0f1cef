#pragma once

#include "engine/core/Math.h"

namespace tw {
class WaterSurface;
}

namespace Game::Tidewend {

// How objects follow the waves of a water surface.
class WaterExtension {
  public:
    // The point of the wave surface under a world position; the zero vector without a live
    // surface.
    static tw::Vector3 GetAlgentPosition(const tw::WaterSurface* rWater,
                                         const tw::Vector3& rWorldPosition, bool bApplyRipple);
    // This frame's step towards fHightOffset below that point, scaled by fAlgenSpeed; the zero
    // vector without a live surface.
    static tw::Vector3 GetAlgenMovment(const tw::WaterSurface* rWater,
                                       const tw::Vector3& rWorldPosition, float fAlgenSpeed,
                                       float fHightOffset, bool bApplyRipple);
};

}  // namespace Game::Tidewend
