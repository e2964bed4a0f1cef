/*
 * Builds the rain template in code: a root with RainStreaks and one child that carries the streak
 * mesh and a see-through grey material. The mesh is a fixed set of vertical columns whose streaks
 * repeat every kSpacing, the same step by which RainStreaks wraps the child, so the two must
 * agree.
 */
#include "game/world/RainTemplate.h"

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/RainStreaks.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kRainTemplate = "Rain";
// The full side of the square, so columns stand up to 15 from the centre on each axis.
constexpr float kWidth = 30.0f;
constexpr float kTop = 20.0f;
constexpr float kStreakLength = 0.6f;
constexpr float kStreakWidth = 0.02f;
constexpr float kSpacing = 2.0f;
constexpr int kColumns = 160;
constexpr float kClearRadius = 1.5f;

// Each column of streaks is a vertical lattice of kSpacing, at its own place and phase;
// two crossed quads per streak so that it shows from every side. A fixed hash places
// them, so the template is the same on every run and draws nothing from the game's
// random numbers.
tw::Mesh* BuildStreakMesh() {
    std::vector<tw::Vector3> vertices;
    std::vector<uint32_t> indices;
    // The seed must not be zero: shifts and xors would then give zero for ever.
    uint32_t state = 0x9E3779B9u;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 24 bits over 2^24 give a value from 0 up to but not including 1, which a float
        // holds exactly.
        return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0x1000000);
    };
    const int perColumn = static_cast<int>(kTop / kSpacing);
    for (int column = 0; column < kColumns; ++column) {
        // All three numbers are drawn before the skip below, so a change of kClearRadius does not
        // move the other columns.
        const float x = (next() - 0.5f) * kWidth;
        const float z = (next() - 0.5f) * kWidth;
        const float phase = next() * kSpacing;
        // None right at the origin, where the player's eyes are.
        if (x * x + z * z < kClearRadius * kClearRadius)
            continue;
        for (int k = 0; k < perColumn; ++k) {
            const float bottom = phase + static_cast<float>(k) * kSpacing;
            const float top = bottom + kStreakLength;
            // Leaves out a streak that would stick out of the top: with phase 1.5 the tenth one
            // runs from 19.5 to 20.1 and is dropped, with phase 1 it ends at 19.6 and stays.
            if (top > kTop)
                continue;
            for (int side = 0; side < 2; ++side) {
                const tw::Vector3 across = side == 0 ? tw::Vector3(kStreakWidth, 0.0f, 0.0f)
                                                     : tw::Vector3(0.0f, 0.0f, kStreakWidth);
                const auto base = static_cast<uint32_t>(vertices.size());
                vertices.push_back(tw::Vector3(x, bottom, z) - across);
                vertices.push_back(tw::Vector3(x, bottom, z) + across);
                vertices.push_back(tw::Vector3(x, top, z) + across);
                vertices.push_back(tw::Vector3(x, top, z) - across);
                // Two triangles and the same two wound the other way, so the quad shows from both
                // sides even when back faces are culled.
                for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u})
                    indices.push_back(base + i);
            }
        }
    }
    tw::Mesh* mesh = tw::Mesh::Create("Rain_Streaks");
    mesh->SetIndexFormat(tw::IndexFormat::UInt32);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

tw::GameObject* BuildRainTemplate() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kRainTemplate);
    auto* streaks = root->AddComponent<RainStreaks>();
    streaks->Spacing = kSpacing;
    // RainStreaks moves child 0 of the root, so the mesh has to stay the first child.
    tw::GameObject* mesh = tw::GameObject::Create("Streaks", root->GetTransform());
    tw::Material* grey = tw::Material::Create(tw::Shaders::kUnlit, "Rain_Grey");
    grey->SetMainColor(tw::Color(0.72f, 0.74f, 0.78f, 0.55f));
    grey->SetTransparent(true);
    mesh->AddComponent<tw::MeshFilter>()->SetSharedMesh(BuildStreakMesh());
    mesh->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(grey);
    return root;
}

}  // namespace Game::Tidewend
