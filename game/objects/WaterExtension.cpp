/*
 * Finds the wave surface under a position and the step that carries an object towards it in one
 * frame.
 */
#include "game/objects/WaterExtension.h"

#include "engine/core/Time.h"
#include "engine/render/WaterSurface.h"

namespace Game::Tidewend {

tw::Vector3 WaterExtension::GetAlgentPosition(const tw::WaterSurface* rWater,
                                              const tw::Vector3& rWorldPosition,
                                              bool bApplyRipple) {
    return tw::WaterSurface::PointUnder(rWater, rWorldPosition, bApplyRipple);
}

tw::Vector3 WaterExtension::GetAlgenMovment(const tw::WaterSurface* rWater,
                                            const tw::Vector3& rWorldPosition, float fAlgenSpeed,
                                            float fHightOffset, bool bApplyRipple) {
    // Needed because a missing surface yields the zero point, and the step would then pull the
    // object towards the world origin.
    if (!tw::IsAlive(rWater))
        return tw::Vector3::Zero();
    const tw::Vector3 surface = GetAlgentPosition(rWater, rWorldPosition, bApplyRipple);
    // With the surface at height 1.0, an offset of 0.2 and the object at 0.3, the gap is 0.5; a
    // frame of 0.02 at speed 2 moves it by 0.02.
    return (surface - tw::Vector3(0.0f, fHightOffset, 0.0f) - rWorldPosition) *
           tw::Time::DeltaTime() * fAlgenSpeed;
}

}  // namespace Game::Tidewend
