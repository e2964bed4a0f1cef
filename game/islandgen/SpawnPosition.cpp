/*
 * Finds a point by rejection sampling: draw an angle, cast a ray down, and keep the point if the
 * ground hit is high enough.
 */
#include "game/islandgen/SpawnPosition.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace Skerrow {
namespace {

tw::Vector3 OnCircle(tw::Vector3 rCenter, float fRadius) {
    const float angle = tw::Random::Range(0.0f, 360.0f);
    // Forward turned about the up axis stays horizontal, so the point keeps the centre's height.
    return rCenter +
           (tw::Quaternion::AngleAxis(angle, tw::Vector3::Up()) * tw::Vector3::Forward()) * fRadius;
}

}  // namespace

tw::Vector3 SpawnPosition::Sphere(tw::Vector3 rCenter, float fRadius, float fMinHight,
                                  const std::vector<std::string>& rHightLayers) {
    const int mask = tw::LayerMask::GetMask(rHightLayers);
    for (int i = 0; i <= kPhysicCheckMaxNum; ++i) {
        const tw::Vector3 p = OnCircle(rCenter, fRadius);
        tw::RaycastHit hit;
        // The height test reads the ground hit, but the returned point is the ray's start.
        if (tw::Physics::Raycast(p, tw::Vector3::Down(), hit, 100.0f, mask) &&
            hit.point.y >= fMinHight)
            return p;
    }
    return OnCircle(rCenter, fRadius);
}

}  // namespace Skerrow
