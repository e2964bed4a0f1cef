#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace tw {
class Collider;
}

namespace tw::detail {

class BulletWorld;

// Which colliders a query may report: a layer mask and whether triggers count.
struct QueryFilter {
    int layerMask = -1;
    bool triggers = false;

    // A first test on the whole object (a body passes when it has colliders).
    bool AcceptObject(const btCollisionObject* o) const;
    // The collider hit, or null when the filter refuses it.
    Collider* Accept(const btCollisionObject* o, int childIndex) const;
};

// Callers have already checked that direction is a unit vector and distance is positive.
bool RayClosest(BulletWorld& world, Vector3 origin, Vector3 direction, float distance,
                const QueryFilter& filter, RaycastHit& hit);
std::vector<RaycastHit> RayAll(BulletWorld& world, Vector3 origin, Vector3 direction,
                               float distance, const QueryFilter& filter);
bool Sweep(BulletWorld& world, const btConvexShape& shape, Vector3 start, Quaternion rotation,
           Vector3 direction, float distance, const QueryFilter& filter, RaycastHit& hit);
// Up to `capacity` distinct colliders overlapping the shape; stops after the first when
// `capacity` is 1.
int Overlap(BulletWorld& world, btCollisionShape& shape, Vector3 position, Quaternion rotation,
            const QueryFilter& filter, Collider** out, int capacity);

}  // namespace tw::detail
