#pragma once

namespace tw {

// The physics components for the type registry (scenes and templates name them).
void RegisterPhysicsTypes();

}  // namespace tw
