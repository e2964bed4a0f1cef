#include "engine/physics/MeshCollider.h"

#include "engine/render/Mesh.h"

namespace tw {

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    mMesh = Ref<Mesh>(mesh);
    ShapeChanged();
}

}  // namespace tw
