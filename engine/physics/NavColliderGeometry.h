#pragma once

#include "engine/core/Bounds.h"
#include "engine/nav/NavInputGeometry.h"

namespace tw {

// The navigation builds' view of the world: the triangles of the enabled static colliders
// (no rigid body, not triggers, not character controllers) that may touch a box, in world
// space. Boxes and meshes give their own triangles; spheres and capsules a low-poly
// surface inside the true one. Main thread only, like the colliders it reads.
class NavColliderGeometry {
  public:
    static void Collect(const Bounds& box, NavInputGeometry& out);
    // Makes Collect the navigation mesh's geometry source.
    static void Install();
};

}  // namespace tw
