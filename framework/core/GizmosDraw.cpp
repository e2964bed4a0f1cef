/*
 * Picks a gizmo's size from the value source while that reference resolves, else from the authored
 * Size or Radius.
 */
#include "framework/core/GizmosDraw.h"

namespace Skerrow {

tw::Vector3 GizmosDraw::SizeValue() const {
    const IGizmosValue* value = Value.Get();
    return value ? value->GetVecValue() : Size;
}

float GizmosDraw::RediusValue() const {
    const IGizmosValue* value = Value.Get();
    return value ? value->GetFValue() : Radius;
}

void GizmosDraw::OnDraw(const tw::Transform&) const {}

}  // namespace Skerrow
