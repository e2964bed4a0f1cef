/*
 * Moves a thrown item one frame at a time and pulls it back, for callers that keep the position
 * and speed themselves. No state is held here: Fly and Reel change the values passed by reference
 * and return true when their phase is over. Both take the water height from WavePoint, so they
 * also work without a world.
 */
#include "game/tools/HoldItemFlight.h"

#include <algorithm>

#include "engine/render/WaterSurface.h"
#include "game/objects/WaterExtension.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

// Below this the reel-in target counts as reached: the step fraction would divide by zero.
constexpr float kReachedDistance = 1e-5f;
constexpr float kBackInHandDistance = 0.5f;
// Lowest vertical speed: starting at 12 and losing 1 per second, it is reached after 22 seconds.
constexpr float kFallFloor = -10.0f;

}  // namespace

tw::Vector3 HoldItemFlight::WavePoint(const tw::Vector3& rPosition) {
    MWorld* world = MWorld::GInstance.Get();
    const tw::WaterSurface* water = world != nullptr ? world->WorldWater() : nullptr;
    if (!tw::IsAlive(water))
        return {rPosition.x, 0.0f, rPosition.z};
    return WaterExtension::GetAlgentPosition(water, rPosition, true);
}

tw::Quaternion HoldItemFlight::FlatLook(const tw::Vector3& rDirection) {
    const tw::Vector3 flat = tw::Vector3(rDirection.x, 0.0f, rDirection.z).Normalized();
    return tw::Quaternion::LookRotation(flat);
}

bool HoldItemFlight::Fly(tw::Vector3& rPosition, tw::Vector3& rSpeed, const tw::Vector3& rStart,
                         const tw::Vector3& rDirection, const tw::Vector3& rReduction,
                         float fMaxDistance, float fDeltaTime) {
    const tw::Quaternion frame = tw::Quaternion::LookRotation(rDirection, tw::Vector3::Up());
    // A copy, so the range limit blocks this frame's horizontal motion only: rSpeed keeps its x
    // and z, and they count again if the fall brings the item back within range.
    tw::Vector3 v = rSpeed;
    if (tw::Vector3::Distance(rStart, rPosition) >= fMaxDistance) {
        v.x = 0.0f;
        v.z = 0.0f;
    }
    const tw::Vector3 step = frame * v * fDeltaTime;
    // Done after the step is computed, so a frame moves by its starting speed. x and z end at 0,
    // so the loss cannot push the item backwards.
    rSpeed.x = std::max(rSpeed.x - fDeltaTime * rReduction.x, 0.0f);
    rSpeed.y = std::max(rSpeed.y - fDeltaTime * rReduction.y, kFallFloor);
    rSpeed.z = std::max(rSpeed.z - fDeltaTime * rReduction.z, 0.0f);
    rPosition += step;
    const float surface = WavePoint(rPosition).y;
    if (rPosition.y > surface)
        return false;
    rPosition.y = surface;
    return true;
}

bool HoldItemFlight::Reel(tw::Vector3& rPosition, const tw::Vector3& rTarget, float fSpeed,
                          float fDeltaTime) {
    const tw::Vector3 target = WavePoint(rTarget);
    const float distance = tw::Vector3::Distance(rPosition, target);
    // Makes the speed constant: at 12 per second, a frame of 0.05 seconds covers 0.6, which is 0.2
    // of a distance of 3. The clamp prevents overshooting.
    const float t = distance <= kReachedDistance
                        ? 1.0f
                        : std::clamp(fSpeed * fDeltaTime / distance, 0.0f, 1.0f);
    rPosition = tw::Vector3::Lerp(rPosition, target, t);
    return tw::Vector3::Distance(rPosition, target) <= kBackInHandDistance;
}

}  // namespace Game::Tidewend
