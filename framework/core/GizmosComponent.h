#pragma once

#include "engine/core/Behaviour.h"
#include "framework/core/GizmosDraw.h"

namespace Skerrow {

// Draws its object's gizmos in the editor: Gizmos always, SelectGizmos while the object
// is selected. The editor calls the three entry points; the running game draws nothing.
class GizmosComponent : public tw::Behaviour {
  public:
    bool DrawGizmos = false;
    GizmosDraw Gizmos;
    bool DrawSelectGizmos = false;
    GizmosDraw SelectGizmos;

    void OnDrawGizmos() const;
    void OnDrawGizmosSelected() const;
    // After an edit: an IGizmosValue component of the object supplies both sizes.
    void OnValidate();
};

}  // namespace Skerrow
