/*
 * Keeps the list of enabled mesh renderers and works out each one's box in world space. Enabling
 * adds a renderer to the shared list and disabling takes it out, so whoever walks AllRenderers
 * meets only enabled ones. The box combines the mesh from the object's MeshFilter with the
 * object's transform and is computed afresh on every call.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace tw {

namespace {
std::vector<MeshRenderer*>& Renderers() {
    // Allocated once and not freed, so the list is still valid for renderers disabled while the
    // program shuts down.
    static auto* list = new std::vector<MeshRenderer*>();
    return *list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::AllRenderers() {
    // This is the live list, not a copy: enabling or disabling a renderer while walking it
    // invalidates the iterators.
    return Renderers();
}

void MeshRenderer::OnEnable() {
    auto& list = Renderers();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& list = Renderers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Both marks go, so a later TakeMarks cannot bring back visibility from before the disabling.
    mVisible = false;
    mSeen = false;
}

Material* MeshRenderer::GetSharedMaterial() const {
    return mMaterials.empty() ? nullptr : mMaterials.front().Get();
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    // Replaces the whole list, so materials for further sub-meshes are dropped.
    mMaterials.assign(1, Ref<Material>(material));
}

Bounds MeshRenderer::GetWorldBounds() const {
    const Transform* t = GetTransform();
    Vector3 origin = t ? t->GetPosition() : Vector3::Zero();
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->GetSharedMesh() : nullptr;
    if (!mesh || !t)
        return Bounds(origin, Vector3::Zero());
    const Bounds& local = mesh->GetBounds();
    Matrix4x4 m = t->LocalToWorldMatrix();
    Vector3 c = m.MultiplyPoint(local.center);
    // The box of a transformed box: each world half-size is the sum of |axis| parts.
    Vector3 ax = m.MultiplyVector({local.extents.x, 0, 0});
    // Taking absolute values makes the box cover the rotated one, so it can be larger than the
    // mesh: half-sizes of 1 turned 45 degrees about y give about 1.41 along x and z.
    Vector3 ay = m.MultiplyVector({0, local.extents.y, 0});
    Vector3 az = m.MultiplyVector({0, 0, local.extents.z});
    Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
              std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

}  // namespace tw
