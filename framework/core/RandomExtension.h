#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "framework/core/RectangleRangeSequence.h"

namespace Skerrow {

// Scatter of points on a square around rOffset, with the engine's random numbers.
class RandomExtension {
  public:
    // nCount points (rOffset.x + dx, rOffset.y + Y, rOffset.z + dz), dx then dz drawn in
    // [-XYSize, XYSize]; drawn as the sequence is walked.
    static RectangleRangeSequence RectangleRange(int nCount, float XYSize, float Y,
                                                 tw::Vector3 rOffset);

    // Up to nCount such points, each at least nMinDistance from those before it (equal
    // counts as far enough). A point gets 100 tries and is dropped after that.
    static std::vector<tw::Vector3> RectangleRange(int nCount, float XYSize, float Y,
                                                   tw::Vector3 rOffset, float nMinDistance);
};

}  // namespace Skerrow
