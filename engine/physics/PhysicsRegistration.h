#pragma once

namespace tw {

// The physics components for the type registry (scenes and templates name them); also
// makes the static colliders the navigation builds' geometry (NavColliderGeometry).
void RegisterPhysicsTypes();

}  // namespace tw
