#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace tw {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards this one.
    Vector3 normal;
    // Negative while the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One side's view of a contact: the other collider, its rigid body (null for a static
// one) and the relative velocity, the other's minus this one's, taken before the step
// that made the contact (so an impact keeps its speed).
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    GameObject* GetGameObject() const;
};

}  // namespace tw
