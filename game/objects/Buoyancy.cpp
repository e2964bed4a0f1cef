/*
 * Lifts and slows a body whose centre of mass is below the water, for one physics step per call.
 * The depth gives a factor from 0 to 1 that scales both lift and damping. The lift acts at the
 * centre of mass and, as a fraction, at a low point of a collider, which can also turn the body.
 */
#include "game/objects/Buoyancy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/objects/WaterExtension.h"

namespace Game::Tidewend {

namespace {

// Floor for the surface height: a lower lookup result counts as -1000.
constexpr float kLowestSurface = -1000.0f;
constexpr float kBottomProbe = 1000.0f;
// The lift is tuned for 50 physics steps per second.
constexpr float kStepsPerSecond = 50.0f;

}  // namespace

bool Buoyancy::Apply(tw::GameObject& rObject, tw::Rigidbody& rBody, const tw::WaterSurface* rWater,
                     const Settings& rSettings) {
    const tw::Vector3 position = rObject.GetTransform()->GetPosition();
    const float surface = WaterExtension::GetAlgentPosition(rWater, position, false).y;
    const float depth = rBody.GetWorldCenterOfMass().y - std::max(surface, kLowestSurface) -
                        rSettings.WaterLevelOffset;
    // The negated form also returns early on a NaN depth, before it can reach the velocities.
    if (!(depth < 0.0f))
        return false;
    tw::Vector3 bottom = position;
    const tw::Vector3 probe = position - tw::Vector3(0.0f, kBottomProbe, 0.0f);
    // The first enabled collider decides; without one the object's position is used.
    for (tw::Collider* collider : rObject.GetComponentsInChildren<tw::Collider>()) {
        if (collider->IsEnabled()) {
            bottom = collider->ClosestPoint(probe);
            break;
        }
    }
    // Depth -0.5 over a distance of 2 gives 0.25. A distance of 0 or less means full force and
    // avoids the division.
    const float k = rSettings.WaterForceDistance > 0.0f
                        ? std::clamp(std::fabs(depth) / rSettings.WaterForceDistance, 0.0f, 1.0f)
                        : 1.0f;
    // VelocityChange ignores the step length, so it is multiplied in: 0.02 s gives factor 1, 0.01
    // s gives 0.5.
    const tw::Vector3 lift = tw::Vector3::Up() * rSettings.WaterForce * k *
                             (tw::Time::FixedDeltaTime() * kStepsPerSecond);
    rBody.WakeUp();
    rBody.AddForceAtPosition(lift * rSettings.WaterBalanceForceFraction, bottom,
                             tw::ForceMode::VelocityChange);
    rBody.AddForceAtPosition(lift, rBody.GetWorldCenterOfMass(), tw::ForceMode::VelocityChange);
    const float damping = k * rSettings.WaterDamping;
    rBody.SetVelocity(rBody.GetVelocity() - rBody.GetVelocity() * damping);
    rBody.SetAngularVelocity(rBody.GetAngularVelocity() - rBody.GetAngularVelocity() * damping);
    return true;
}

}  // namespace Game::Tidewend
