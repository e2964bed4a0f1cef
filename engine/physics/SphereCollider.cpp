/*
 * Stores a radius as its absolute value and reports the shape changed.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace tw {

void SphereCollider::SetRadius(float radius) {
    mRadius = std::fabs(radius);
    ShapeChanged();
}

}  // namespace tw
