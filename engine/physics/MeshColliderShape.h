#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Math.h"

namespace tw {

namespace detail {
struct TriangleMeshShape;
}

// A triangle mesh's collision shape with its search tree, made from plain arrays. Making one
// touches no engine object and no physics world, so a worker may make it and hand it to a
// MeshCollider on the main thread. Immutable once made; colliders share it.
class MeshColliderShape {
  public:
    // Null when no triangle has all three corners in range; triangles that do not are left
    // out. Logs nothing (workers may call it).
    static std::shared_ptr<const MeshColliderShape> Build(std::span<const Vector3> vertices,
                                                          std::span<const uint32_t> indices);
    ~MeshColliderShape();
    MeshColliderShape(const MeshColliderShape&) = delete;
    MeshColliderShape& operator=(const MeshColliderShape&) = delete;

    // The arrays it was made from, so a collider can tell whether it fits a mesh.
    size_t SourceVertexCount() const { return mSourceVertices; }
    size_t SourceIndexCount() const { return mSourceIndices; }
    // Shapes alive in the process (shows that dropped ones are freed).
    static int64_t LiveCount();

    detail::TriangleMeshShape& Impl() const { return *mImpl; }

  private:
    MeshColliderShape();
    std::unique_ptr<detail::TriangleMeshShape> mImpl;
    size_t mSourceVertices = 0;
    size_t mSourceIndices = 0;
};

}  // namespace tw
