/*
 * Turns a scene object into one navigation tile: BuildAsync checks that the object is active,
 * places a world box at it and hands box and settings to NavMesh. The instance ID is the key under
 * which NavMesh later finds, replaces or removes the tile.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

namespace tw {

NavMeshSurface::NavMeshSurface() {
    // The mesh does the work; the surface only starts it.
    SetReceivesUpdates(false);
}

std::shared_ptr<NavBuildOperation> NavMeshSurface::BuildAsync() {
    GameObject* go = GetGameObject();
    if (go == nullptr || !go->ActiveInHierarchy()) {
        Log::Error("NavMeshSurface.BuildAsync: the object is not active; no tile is built", this);
        auto op = std::make_shared<NavBuildOperation>();
        op->Complete();
        return op;
    }
    // The position is read at this call, so moving the object afterwards needs a new build.
    const Bounds box(GetTransform()->GetPosition() + mCenter, mSize);
    return NavMesh::StartBuild(GetInstanceID(), box, mSettings);
}

bool NavMeshSurface::HasTile() const {
    return NavMesh::HasTile(GetInstanceID());
}

void NavMeshSurface::OnDestroy() {
    NavMesh::RemoveSurface(GetInstanceID());
}

}  // namespace tw
