/*
 * Stores a capsule's measures, dropping signs, and reports each accepted change so that the shape
 * is rebuilt.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace tw {

void CapsuleCollider::SetRadius(float radius) {
    mRadius = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    mHeight = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // A bad axis is logged and the old one stays.
    if (axis < 0 || axis > 2) {
        Log::Error("A capsule's direction must be 0 (x), 1 (y) or 2 (z)");
        return;
    }
    mDirection = axis;
    ShapeChanged();
}

}  // namespace tw
