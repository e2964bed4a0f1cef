#pragma once

#include "engine/core/Math.h"

namespace tw {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    // Along the query's direction, from its origin (for casts, the shape's travel).
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* GetRigidbody() const;
    Transform* GetTransform() const;
};

}  // namespace tw
