#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace tw {

class Mesh;

// A triangle mesh. Replacing the mesh, or changing the one it holds, rebuilds the shape at
// the next synchronisation; an empty mesh collides with nothing.
class MeshCollider : public Collider {
  public:
    ColliderShape GetShape() const override { return ColliderShape::Mesh; }
    Mesh* GetSharedMesh() const { return mMesh.Get(); }
    void SetSharedMesh(Mesh* mesh);

  private:
    friend void RegisterPhysicsTypes();
    Ref<Mesh> mMesh;
};

}  // namespace tw
