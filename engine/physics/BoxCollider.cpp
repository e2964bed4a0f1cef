/*
 * Stores a box's size without signs and reports the change.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace tw {

void BoxCollider::SetSize(Vector3 size) {
    mSize = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

}  // namespace tw
