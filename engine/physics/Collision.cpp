/*
 * Gives the other collider's object, or null without a collider.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace tw {

GameObject* Collision::GetGameObject() const {
    return collider ? collider->GetGameObject() : nullptr;
}

}  // namespace tw
