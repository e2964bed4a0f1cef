#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace tw {

class Mesh;
class MeshColliderShape;

// A triangle mesh. Replacing the mesh, or changing the one it holds, rebuilds the shape at
// the next synchronisation; an empty mesh collides with nothing.
class MeshCollider : public Collider {
  public:
    ColliderShape GetShape() const override { return ColliderShape::Mesh; }
    Mesh* GetSharedMesh() const { return mMesh.Get(); }
    void SetSharedMesh(Mesh* mesh);
    // The mesh with a shape already made from its arrays (see MeshColliderShape), used
    // instead of building one while the mesh stays unchanged. A shape that does not fit
    // the mesh's counts is refused with an error and the mesh is built as usual.
    void SetSharedMesh(Mesh* mesh, std::shared_ptr<const MeshColliderShape> prebuilt);
    // The prebuilt shape while it still fits the mesh held, else null.
    std::shared_ptr<const MeshColliderShape> GetPrebuiltShape() const;

  private:
    friend void RegisterPhysicsTypes();
    Ref<Mesh> mMesh;
    std::shared_ptr<const MeshColliderShape> mPrebuilt;
    uint64_t mPrebuiltVersion = 0;
};

}  // namespace tw
