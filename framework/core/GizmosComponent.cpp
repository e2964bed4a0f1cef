/*
 * Passes the object's transform to whichever gizmo is switched on, and gives both gizmos their
 * value source.
 */
#include "framework/core/GizmosComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Skerrow {

void GizmosComponent::OnDrawGizmos() const {
    if (DrawGizmos && GetTransform() != nullptr)
        Gizmos.OnDraw(*GetTransform());
}

void GizmosComponent::OnDrawGizmosSelected() const {
    if (DrawSelectGizmos && GetTransform() != nullptr)
        SelectGizmos.OnDraw(*GetTransform());
}

// Without such a component both references become empty and the gizmos use their own Size and
// Radius.
void GizmosComponent::OnValidate() {
    IGizmosValue* value = GetComponent<IGizmosValue>();
    Gizmos.Value = value;
    SelectGizmos.Value = value;
}

}  // namespace Skerrow
