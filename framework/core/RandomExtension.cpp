/*
 * Draws random points in a square around an offset, either one at a time or as a finished list
 * with a minimum spacing. Both ways go through DrawPoint, so they share the engine's random state.
 * The lazy sequence draws its first point in begin() and the next at every Advance, whereas the
 * spaced list is complete on return.
 */
#include "framework/core/RandomExtension.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "framework/core/MathExtension.h"

namespace Skerrow {

namespace {
constexpr int kTriesPerPoint = 100;

// dx and dz are separate statements so that x is drawn before z.
tw::Vector3 DrawPoint(float size, float y, tw::Vector3 offset) {
    float dx = tw::Random::Range(-size, size);
    float dz = tw::Random::Range(-size, size);
    return {offset.x + dx, offset.y + y, offset.z + dz};
}
}  // namespace

RectangleRangeSequence::Iterator RectangleRangeSequence::begin() {
    if (mStarted)
        throw std::logic_error("RectangleRange: the sequence cannot be restarted");
    mStarted = true;
    Advance();
    return Iterator(this);
}

// The count drops before the draw, so 0 still means a current point exists and -1 means the end.
// With nCount 2, begin() leaves 1, the next step 0, the third -1.
void RectangleRangeSequence::Advance() {
    if (mRemaining <= 0) {
        mRemaining = -1;
        return;
    }
    --mRemaining;
    mCurrent = DrawPoint(mSize, mY, mOffset);
}

RectangleRangeSequence RandomExtension::RectangleRange(int nCount, float XYSize, float Y,
                                                       tw::Vector3 rOffset) {
    return RectangleRangeSequence(nCount, XYSize, Y, rOffset);
}

std::vector<tw::Vector3> RandomExtension::RectangleRange(int nCount, float XYSize, float Y,
                                                         tw::Vector3 rOffset, float nMinDistance) {
    std::vector<tw::Vector3> points;
    if (nCount <= 0)
        return points;
    points.reserve(static_cast<size_t>(nCount));
    // Squared once here, so the comparisons need no square root: a distance of 2 is tested as 4.
    const float minSqr = nMinDistance * nMinDistance;
    for (int i = 0; i < nCount; ++i) {
        for (int attempt = 0; attempt < kTriesPerPoint; ++attempt) {
            tw::Vector3 candidate = DrawPoint(XYSize, Y, rOffset);
            bool farEnough = true;
            for (const tw::Vector3& p : points) {
                if (MathExtension::PlaneSqrMagnitude(candidate, p) < minSqr) {
                    farEnough = false;
                    break;
                }
            }
            if (farEnough) {
                points.push_back(candidate);
                break;
            }
        }
    }
    return points;
}

}  // namespace Skerrow
