#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

// The drawn sea's grid around the camera: a centre point and rings whose spacing grows
// from `firstSpacing` outwards until the last ring lies at `radius`, so detail is where
// the eye is and the grid still reaches the horizon.
struct OceanGrid {
    std::vector<Vector2> offsets;  // local x, z from the centre
    std::vector<uint32_t> indices;

    // Rings and segments for the quality levels Low, Medium and High (clamped).
    static OceanGrid ForQuality(int qualityLevel, float radius);
    static OceanGrid Make(int segments, int rings, float firstSpacing, float radius);
    // The ring radii, centre first.
    static std::vector<float> RingRadii(int rings, float firstSpacing, float radius);
};

}  // namespace tw
