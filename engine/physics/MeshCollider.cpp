/*
 * Holds a mesh and, optionally, a shape built for it beforehand, offered only while the mesh keeps
 * the version it had when both were set.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/MeshColliderShape.h"
#include "engine/render/Mesh.h"

namespace tw {

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    SetSharedMesh(mesh, nullptr);
}

void MeshCollider::SetSharedMesh(Mesh* mesh, std::shared_ptr<const MeshColliderShape> prebuilt) {
    mMesh = Ref<Mesh>(mesh);
    // Dropped first, so that a shape made for the previous mesh never stays with the new one.
    mPrebuilt.reset();
    if (prebuilt != nullptr) {
        // Only the counts are compared, so the caller must pass a shape made from these very
        // arrays.
        if (mesh != nullptr && prebuilt->SourceVertexCount() == mesh->GetVertices().size() &&
            prebuilt->SourceIndexCount() == mesh->GetTriangles().size()) {
            mPrebuilt = std::move(prebuilt);
            mPrebuiltVersion = mesh->Version();
        } else {
            Log::Error("MeshCollider: the prebuilt shape does not fit the mesh; building it anew");
        }
    }
    ShapeChanged();
}

std::shared_ptr<const MeshColliderShape> MeshCollider::GetPrebuiltShape() const {
    const Mesh* mesh = mMesh.Get();
    if (mesh == nullptr || mesh->Version() != mPrebuiltVersion)
        return nullptr;
    return mPrebuilt;
}

}  // namespace tw
