#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "game/data/PhysicsPickSetting.h"

namespace tw {
class Collider;
}

namespace Game::Tidewend {

class IPickableObject;

// Finds what the player could pick up: the pickable objects around the player and the one
// under the cross-hair, handed out one per Pop. The world module refreshes it every tick.
class PhysicsPick {
  public:
    PhysicsPickSetting Setting;
    int32_t PickedCount = 0;
    // Entries below PickedCount belong to this tick's overlap; the rest are empty.
    std::vector<tw::Ref<IPickableObject>> ObjectArray;
    // Valid only within the tick that filled them.
    std::vector<tw::Collider*> ColliderArray;
    tw::Ref<IPickableObject> AimObject;

    // A negative buffer size is logged and taken as 0.
    explicit PhysicsPick(const PhysicsPickSetting& rSetting);

    // The candidates around rPosition within Range, plus the aimed one (counted once more
    // when it also lies in the sphere). Returns PickedCount.
    int32_t DoPick(const tw::Vector3& rPosition, const tw::Ray& rAimRay);
    // The aimed object first, then the sphere's entries from the last one down; an empty
    // entry is skipped unless it is the first. Null when nothing is left.
    IPickableObject* Pop();
};

}  // namespace Game::Tidewend
