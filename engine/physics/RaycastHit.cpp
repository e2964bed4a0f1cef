/*
 * Finds a hit's body and transform through its collider; both are null when there is no collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace tw {

Rigidbody* RaycastHit::GetRigidbody() const {
    return collider ? collider->GetAttachedRigidbody() : nullptr;
}

Transform* RaycastHit::GetTransform() const {
    return collider ? collider->GetTransform() : nullptr;
}

}  // namespace tw
