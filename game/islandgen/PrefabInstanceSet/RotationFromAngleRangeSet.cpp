/*
 * Turns a spawned instance by angles drawn from the context's generator, replacing its local
 * rotation.
 */
#include "game/islandgen/PrefabInstanceSet/RotationFromAngleRangeSet.h"

#include "engine/core/Transform.h"

namespace Skerrow::WorldGenerator::PrefabInstanceSet {

void RotationFromAngleRangeSet::OnSpawned(tw::GameObject& rInstance,
                                          PrefabSpawn::IGeneratrContext& rContext) const {
    ERandom& random = rContext.Random();
    // This case makes one draw, the other two, so changing the angles from 0 also shifts what
    // later users of the generator get.
    if (MinAngle == 0.0f && MaxAngle == 0.0f) {
        const float yaw = static_cast<float>(random.Range(0, 360));
        rInstance.GetTransform()->SetLocalRotation(
            tw::Quaternion::AngleAxis(yaw, tw::Vector3::Up()));
        return;
    }
    // Drawn in its own statement before the yaw, which fixes the order of the draws.
    const tw::Quaternion tilt =
        tw::Quaternion::AngleAxis(random.Range(MinAngle, MaxAngle), tw::Vector3::Forward());
    const tw::Quaternion yaw =
        tw::Quaternion::AngleAxis(static_cast<float>(random.Range(0, 360)), tw::Vector3::Up());
    rInstance.GetTransform()->SetLocalRotation(tilt * yaw);
}

}  // namespace Skerrow::WorldGenerator::PrefabInstanceSet
