/*
 * Copies a triangle mesh into flat arrays and builds a Bullet collision shape with its search tree
 * over them. Build fills the implementation object in order: numbers first, then Bullet's index
 * array over them, then the shape over that array. An atomic counter follows construction and
 * destruction, so shapes may be made and dropped on different threads.
 */
#include "engine/physics/MeshColliderShape.h"

#include <atomic>

#include "engine/physics/detail/TriangleMeshShape.h"

namespace tw {

namespace {
std::atomic<int64_t> gLive{0};
}  // namespace

MeshColliderShape::MeshColliderShape() : mImpl(std::make_unique<detail::TriangleMeshShape>()) {
    gLive.fetch_add(1, std::memory_order_relaxed);
}

MeshColliderShape::~MeshColliderShape() {
    gLive.fetch_sub(1, std::memory_order_relaxed);
}

int64_t MeshColliderShape::LiveCount() {
    return gLive.load(std::memory_order_relaxed);
}

std::shared_ptr<const MeshColliderShape> MeshColliderShape::Build(
    std::span<const Vector3> vertices, std::span<const uint32_t> indices) {
    if (vertices.empty() || indices.size() < 3)
        return nullptr;
    std::shared_ptr<MeshColliderShape> out(new MeshColliderShape());
    detail::TriangleMeshShape& m = *out->mImpl;
    out->mSourceVertices = vertices.size();
    out->mSourceIndices = indices.size();
    m.vertices.reserve(vertices.size() * 3);
    for (Vector3 v : vertices)
        m.vertices.insert(m.vertices.end(), {v.x, v.y, v.z});
    m.indices.reserve(indices.size() - indices.size() % 3);
    const size_t count = vertices.size();
    // A trailing partial triple is ignored: eight indices give at most two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count)
            continue;
        m.indices.insert(m.indices.end(),
                         {static_cast<int>(indices[i]), static_cast<int>(indices[i + 1]),
                          static_cast<int>(indices[i + 2])});
    }
    if (m.indices.empty())
        return nullptr;
    // Bullet keeps these pointers and does not copy the data, so both vectors must be complete
    // here and must not grow later.
    m.array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(m.indices.size() / 3), m.indices.data(), 3 * sizeof(int),
        static_cast<int>(count), m.vertices.data(), 3 * sizeof(btScalar));
    // Quantised tree, built here: this is the part worth doing off the main thread.
    m.shape = std::make_unique<btBvhTriangleMeshShape>(m.array.get(), true, true);
    return out;
}

}  // namespace tw
