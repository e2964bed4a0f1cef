/*
 * Builds test scenes from a box mesh generated face by face and from game objects that show a
 * given mesh. Place takes the mesh as it is, so one mesh can serve several objects, and returns
 * the renderer, through which tests reach the object.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace tw::testing {

// A box of the given half size with normals and texture coordinates per face; `bounds`:
// whether its bounds are computed.
inline Mesh* Box(const char* name, Vector3 half, bool bounds = true) {
    Mesh* mesh = Mesh::Create(name);
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        for (float sign : {1.0f, -1.0f}) {
            Vector3 normal = axes[a] * sign;
            Vector3 u = axes[(a + 1) % 3];
            Vector3 w = axes[(a + 2) % 3];
            // Corners are not shared between faces, since each face needs its own normal: 6 faces
            // give 24 vertices.
            auto base = static_cast<uint32_t>(v.size());
            for (int c = 0; c < 4; ++c) {
                float su = (c == 1 || c == 2) ? 1.0f : -1.0f;
                float sw = (c >= 2) ? 1.0f : -1.0f;
                // The normal, u and w lie on three different axes, so each part of p is 1 or -1
                // before scaling: (1, -1, -1) with a half size of 0.5 becomes (0.5, -0.5, -0.5).
                Vector3 p = normal + u * su + w * sw;
                v.push_back({p.x * half.x, p.y * half.y, p.z * half.z});
                n.push_back(normal);
                uv.push_back({su * 0.5f + 0.5f, sw * 0.5f + 0.5f});
            }
            // `base` shifts the indices to this face's corners: the second face uses 4, 5, 6 and
            // 6, 7, 4.
            idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        }
    }
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetUVs(0, uv);
    mesh->SetTriangles(idx);
    if (bounds)
        mesh->RecalculateBounds();
    return mesh;
}

inline MeshRenderer* Place(const char* name, Mesh* mesh, Material* material, Vector3 at,
                           Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent)
        go->GetTransform()->SetParent(parent, false);
    // Set after the parent, so `at` is relative to it when there is one.
    go->GetTransform()->SetLocalPosition(at);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material);
    return r;
}

}  // namespace tw::testing
