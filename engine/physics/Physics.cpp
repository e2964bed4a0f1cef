/*
 * Answers scene queries by checking the arguments, bringing the physics world up to date and
 * passing a Bullet shape or ray to the query helpers. Rays and casts go through Prepare, which
 * also normalises the direction and limits the length; overlaps go through OverlapShape. Shapes
 * are temporaries on the stack, built for one query. Arguments that cannot give a hit end the
 * query early, and a bad size or buffer is also logged. The Check methods are overlaps with room
 * for one result.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/QueryCallbacks.h"

namespace tw {

namespace {

// Smallest radius or half extent given to Bullet, so that a size of zero still makes a usable
// shape.
constexpr float kMinShape = 1e-4f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

detail::QueryFilter Filter(int mask, QueryTriggers triggers) {
    return {mask, triggers == QueryTriggers::Collide};
}

// The synchronised world and the unit direction, or null when the cast cannot hit.
detail::BulletWorld* Prepare(Vector3 origin, Vector3& direction, float& distance) {
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (!Finite(origin) || !Finite(direction) || !(distance > 0))
        return nullptr;
    // The limit is on the squared length, so directions shorter than about 1e-6 count as zero.
    // This must come before the division below.
    if (direction.SqrMagnitude() < 1e-12f)
        return nullptr;
    direction = direction * (1.0f / direction.Magnitude());
    // An infinite distance passes the check above and is cut to the maximum here.
    distance = std::fmin(distance, Physics::kMaxDistance);
    detail::BulletWorld& world = PhysicsWorld::Get().Impl();
    // Applies pending transform and activity changes, so a query sees objects where they are now
    // and not where the last step left them.
    world.Sync();
    return &world;
}

// False means there is nothing to fill. A capacity of zero is allowed, even with a null buffer,
// and ends the query without an error.
bool ValidBuffer(Collider** results, int capacity, const char* query) {
    if (capacity < 0 || (capacity > 0 && !results)) {
        Log::Error(std::string(query) + ": the result buffer is missing or has a negative size");
        return false;
    }
    return capacity > 0;
}

bool ValidSize(float radius, const char* query) {
    // The negated comparison catches NaN and negative values; the second test catches infinity.
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Log::Error(std::string(query) + ": the radius must be a number of zero or more");
        return false;
    }
    return true;
}

// The overlap counterpart of Prepare: it synchronises the world itself, so callers must have
// checked position and size already.
int OverlapShape(btCollisionShape& shape, Vector3 position, Quaternion rotation, int mask,
                 QueryTriggers triggers, Collider** results, int capacity) {
    detail::BulletWorld& world = PhysicsWorld::Get().Impl();
    world.Sync();
    return detail::Overlap(world, shape, position, rotation, Filter(mask, triggers), results,
                           capacity);
}

// A capsule between two cap centres: its shape, middle and turn.
struct CapsuleSpec {
    // Half the distance between the cap centres, without the radius.
    float halfLength;
    Vector3 middle;
    Quaternion rotation;
};

// Bullet's capsule stands along y, so this finds the shortest turn from y to the line between the
// points.
CapsuleSpec Capsule(Vector3 p1, Vector3 p2) {
    Vector3 axis = p2 - p1;
    float length = axis.Magnitude();
    Quaternion rot = Quaternion::Identity();
    // When the points meet there is no direction to turn to; the identity serves, since the shape
    // is then a sphere.
    if (length > 1e-6f) {
        Vector3 up = Vector3::Up();
        Vector3 dir = axis * (1.0f / length);
        Vector3 cross = Vector3::Cross(up, dir);
        float dot = Vector3::Dot(up, dir);
        // Pointing straight down, both the cross product and w approach zero and cannot be
        // normalised. A half turn about x gives the same capsule.
        if (dot < -0.999999f) {
            rot = Quaternion(1, 0, 0, 0);
        } else {
            // Cross product and 1 + dot form an unnormalised quaternion for the half angle. For a
            // direction of +x, cross is (0, 0, -1) and w is 1, so n is about 1.414 and the result
            // is (0, 0, -0.707, 0.707), a quarter turn about z.
            float w = 1.0f + dot;
            float n = std::sqrt(cross.SqrMagnitude() + w * w);
            rot = Quaternion(cross.x / n, cross.y / n, cross.z / n, w / n);
        }
    }
    return {length * 0.5f, (p1 + p2) * 0.5f, rot};
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
    // Prepare changes direction and maxDistance in place, so the call below gets the unit
    // direction and the limited length.
    detail::BulletWorld* world = Prepare(origin, direction, maxDistance);
    return world && detail::RayClosest(*world, origin, direction, maxDistance,
                                       Filter(layerMask, triggers), hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    // Discarded; the caller only wants to know whether something was hit.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggers triggers) {
    detail::BulletWorld* world = Prepare(origin, direction, maxDistance);
    if (!world)
        return {};
    return detail::RayAll(*world, origin, direction, maxDistance, Filter(layerMask, triggers));
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggers triggers) {
    if (!ValidSize(radius, "SphereCast"))
        return false;
    detail::BulletWorld* world = Prepare(origin, direction, maxDistance);
    if (!world)
        return false;
    btSphereShape shape(std::fmax(radius, kMinShape));
    // A sphere looks the same however it is turned, so no rotation is needed.
    return detail::Sweep(*world, shape, origin, Quaternion::Identity(), direction, maxDistance,
                         Filter(layerMask, triggers), hit);
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                          RaycastHit& hit, float maxDistance, int layerMask,
                          QueryTriggers triggers) {
    // Prepare checks only the point it is given, so the second one is checked here.
    if (!ValidSize(radius, "CapsuleCast") || !Finite(point2))
        return false;
    detail::BulletWorld* world = Prepare(point1, direction, maxDistance);
    if (!world)
        return false;
    CapsuleSpec spec = Capsule(point1, point2);
    // Bullet's capsule height leaves out the caps: points 4 apart with radius 1 give a height of 4
    // and a full length of 6.
    btCapsuleShape shape(std::fmax(radius, kMinShape), 2 * spec.halfLength);
    return detail::Sweep(*world, shape, spec.middle, spec.rotation, direction, maxDistance,
                         Filter(layerMask, triggers), hit);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    // Zero is accepted on any axis, which allows flat boxes.
    if (!Finite(halfExtents) || halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0) {
        Log::Error("BoxCast: the half extents must be numbers of zero or more");
        return false;
    }
    detail::BulletWorld* world = Prepare(center, direction, maxDistance);
    if (!world)
        return false;
    // Each axis is raised on its own, so half extents of (1, 0, 1) become (1, 0.0001, 1).
    btBoxShape shape(btVector3(std::fmax(halfExtents.x, kMinShape),
                               std::fmax(halfExtents.y, kMinShape),
                               std::fmax(halfExtents.z, kMinShape)));
    // The orientation is brought to unit length because a rotation built from a longer or shorter
    // quaternion would not be a pure turn.
    return detail::Sweep(*world, shape, center, orientation.Normalized(), direction, maxDistance,
                         Filter(layerMask, triggers), hit);
}

int Physics::OverlapSphere(Vector3 center, float radius, Collider** results, int capacity,
                           int layerMask, QueryTriggers triggers) {
    // The buffer is checked first, so a capacity of zero returns before the radius is looked at
    // and logs nothing about it.
    if (!ValidBuffer(results, capacity, "OverlapSphere") || !ValidSize(radius, "OverlapSphere") ||
        !Finite(center))
        return 0;
    btSphereShape shape(std::fmax(radius, kMinShape));
    return OverlapShape(shape, center, Quaternion::Identity(), layerMask, triggers, results,
                        capacity);
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Collider** results, int capacity,
                        Quaternion orientation, int layerMask, QueryTriggers triggers) {
    if (!ValidBuffer(results, capacity, "OverlapBox") || !Finite(center))
        return 0;
    if (!Finite(halfExtents) || halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0) {
        Log::Error("OverlapBox: the half extents must be numbers of zero or more");
        return 0;
    }
    // Raised to the same minimum as in BoxCast, so a flat box can still overlap something.
    btBoxShape shape(btVector3(std::fmax(halfExtents.x, kMinShape),
                               std::fmax(halfExtents.y, kMinShape),
                               std::fmax(halfExtents.z, kMinShape)));
    return OverlapShape(shape, center, orientation.Normalized(), layerMask, triggers, results,
                        capacity);
}

int Physics::OverlapCapsule(Vector3 point1, Vector3 point2, float radius, Collider** results,
                            int capacity, int layerMask, QueryTriggers triggers) {
    if (!ValidBuffer(results, capacity, "OverlapCapsule") || !ValidSize(radius, "OverlapCapsule") ||
        !Finite(point1) || !Finite(point2))
        return 0;
    // Both points are known to be finite here, which the length and rotation in Capsule depend on.
    CapsuleSpec spec = Capsule(point1, point2);
    btCapsuleShape shape(std::fmax(radius, kMinShape), 2 * spec.halfLength);
    return OverlapShape(shape, spec.middle, spec.rotation, layerMask, triggers, results, capacity);
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers) {
    // One slot is enough, since only whether the count is above zero matters. Bad arguments give a
    // count of zero and so read as no overlap.
    Collider* one = nullptr;
    return OverlapSphere(center, radius, &one, 1, layerMask, triggers) > 0;
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                       QueryTriggers triggers) {
    Collider* one = nullptr;
    return OverlapBox(center, halfExtents, &one, 1, orientation, layerMask, triggers) > 0;
}

bool Physics::CheckCapsule(Vector3 point1, Vector3 point2, float radius, int layerMask,
                           QueryTriggers triggers) {
    Collider* one = nullptr;
    return OverlapCapsule(point1, point2, radius, &one, 1, layerMask, triggers) > 0;
}

}  // namespace tw
