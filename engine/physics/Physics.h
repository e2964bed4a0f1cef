#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace tw {

class Collider;

// Whether a query also meets trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Scene queries. Each sees the colliders' current transforms and active state. A zero
// direction, a negative distance or size, or a bad layer mask gives no hit; buffers are
// filled up to their size, never beyond, and the count written is returned.
class Physics {
  public:
    static constexpr int kAllLayers = -1;
    // What "no limit" means for a query's length.
    static constexpr float kMaxDistance = 100000.0f;

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kMaxDistance, int layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kMaxDistance,
                        int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = kMaxDistance,
                                              int layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);

    // Shapes swept along a direction: the first collider met. Colliders that already
    // overlap the shape at its start are not reported.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kMaxDistance, int layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore);
    // A capsule between the centres of its two caps.
    static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                            RaycastHit& hit, float maxDistance = kMaxDistance,
                            int layerMask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Ignore);
    static bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                        Quaternion orientation = Quaternion::Identity(),
                        float maxDistance = kMaxDistance, int layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);

    // Each overlapping collider once, in no particular order.
    static int OverlapSphere(Vector3 center, float radius, Collider** results, int capacity,
                             int layerMask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::Ignore);
    static int OverlapBox(Vector3 center, Vector3 halfExtents, Collider** results, int capacity,
                          Quaternion orientation = Quaternion::Identity(),
                          int layerMask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::Ignore);
    static int OverlapCapsule(Vector3 point1, Vector3 point2, float radius, Collider** results,
                              int capacity, int layerMask = kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Ignore);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Ignore);
    static bool CheckBox(Vector3 center, Vector3 halfExtents,
                         Quaternion orientation = Quaternion::Identity(),
                         int layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore);
    static bool CheckCapsule(Vector3 point1, Vector3 point2, float radius,
                             int layerMask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::Ignore);
};

}  // namespace tw
