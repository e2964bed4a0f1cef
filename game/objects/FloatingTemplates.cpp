/*
 * Builds the floating pick-ups and the empty world chunk in code, and registers their builders by
 * name. Each pick-up starts with FloatingRoot, which sets the layer and adds FloatingPrefab, the
 * pick label and a single box collider; Part then hangs the visible pieces under it. A pick-up
 * builder takes its name from a fixed index of kFloatingTemplateNames, and the registration pairs
 * names and builders by the same index, so the two must agree.
 */
#include "game/objects/FloatingTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/PickHUDComponent.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

using tw::Color;
using tw::Vector3;

// Makes a new material on each call, so a builder calls it once per colour and shares the result
// among its parts.
tw::Material* Paint(const std::string& rName, Color rColor) {
    tw::Material* material = tw::Material::Create(tw::Shaders::kStandard, rName);
    material->SetMainColor(rColor);
    return material;
}

// A visible part under the root; the root's layer, so picking finds the whole object.
tw::GameObject* Part(tw::GameObject& rRoot, const std::string& rName, tw::Mesh* rMesh,
                     tw::Material* rMaterial, Vector3 rAt, Vector3 rEuler = Vector3::Zero()) {
    tw::GameObject* part = tw::GameObject::Create(rName, rRoot.GetTransform());
    // Copied now, so the root's layer has to be set before the first part is added; FloatingRoot
    // does that.
    part->SetLayer(rRoot.GetLayer());
    part->GetTransform()->SetLocalPosition(rAt);
    part->GetTransform()->SetLocalEulerAngles(rEuler);
    part->AddComponent<tw::MeshFilter>()->SetSharedMesh(rMesh);
    part->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(rMaterial);
    return part;
}

// The floating root: the pick-up component and a solid box the pick-up sphere overlaps.
tw::GameObject* FloatingRoot(const char* rName, Vector3 rColliderSize, Vector3 rColliderCenter) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    root->SetLayer(tw::LayerMask::NameToLayer("Floating"));
    // The Water reference is not set here; FloatingPrefab does not move the object while it is
    // empty.
    root->AddComponent<FloatingPrefab>();
    root->AddComponent<PickHUDComponent>()->PickHUDName = PickHUDLabel::kItem;
    auto* collider = root->AddComponent<tw::BoxCollider>();
    collider->SetSize(rColliderSize);
    collider->SetCenter(rColliderCenter);
    return root;
}

// Three boards side by side, held by two dark rope bands.
tw::GameObject* BuildPlanks() {
    tw::GameObject* root = FloatingRoot(kFloatingTemplateNames[0], Vector3(1.6f, 0.3f, 0.85f),
                                        Vector3(0.0f, 0.05f, 0.0f));
    tw::Mesh* board = tw::MeshBuilder::Box("Floating_Planks_Board", Vector3(1.6f, 0.08f, 0.26f));
    tw::Mesh* band = tw::MeshBuilder::Box("Floating_Planks_Band", Vector3(0.07f, 0.11f, 0.84f));
    tw::Material* wood = Paint("Floating_Planks_Wood", Color(0.66f, 0.48f, 0.29f));
    tw::Material* rope = Paint("Floating_Planks_Rope", Color(0.32f, 0.24f, 0.14f));
    // The offset i - 1 runs from -1 to 1 around the middle board. Boards 0.26 deep at steps of
    // 0.28 leave gaps of about 0.02; the small shifts and the turns of 2 degrees make the row
    // uneven.
    for (int i = 0; i < 3; ++i)
        Part(*root, "Board" + std::to_string(i), board, wood,
             Vector3(0.04f * static_cast<float>(i - 1), 0.0f, 0.28f * static_cast<float>(i - 1)),
             Vector3(0.0f, 2.0f * static_cast<float>(i - 1), 0.0f));
    // At 0.11 thick and 0.01 up, the band reaches from -0.045 to 0.065 while the boards reach from
    // -0.04 to 0.04, so it shows above and below them.
    Part(*root, "BandLeft", band, rope, Vector3(-0.5f, 0.01f, 0.0f));
    Part(*root, "BandRight", band, rope, Vector3(0.5f, 0.01f, 0.0f));
    return root;
}

// A pale-blue sheet, creased into two slightly tilted halves.
tw::GameObject* BuildPlasticSheet() {
    tw::GameObject* root =
        FloatingRoot(kFloatingTemplateNames[1], Vector3(1.5f, 0.2f, 1.1f), Vector3::Zero());
    tw::Mesh* half =
        tw::MeshBuilder::Box("Floating_PlasticSheet_Half", Vector3(0.74f, 0.02f, 1.0f));
    tw::Material* plastic = Paint("Floating_PlasticSheet_Blue", Color(0.68f, 0.84f, 0.96f));
    // The halves, 0.74 wide with centres at -0.36 and 0.36, overlap by about 0.02 in the middle,
    // so the opposite tilts make a crease without a gap.
    Part(*root, "HalfLeft", half, plastic, Vector3(-0.36f, 0.03f, 0.0f), Vector3(0.0f, 0.0f, 5.0f));
    Part(*root, "HalfRight", half, plastic, Vector3(0.36f, 0.03f, 0.02f),
         Vector3(0.0f, 6.0f, -4.0f));
    return root;
}

// Long green leaves fanned out from a brown stalk.
tw::GameObject* BuildPalmLeaves() {
    tw::GameObject* root = FloatingRoot(kFloatingTemplateNames[2], Vector3(1.6f, 0.25f, 1.2f),
                                        Vector3(0.2f, 0.0f, 0.0f));
    tw::Mesh* leaf = tw::MeshBuilder::Box("Floating_PalmLeaves_Leaf", Vector3(1.3f, 0.03f, 0.22f));
    tw::Mesh* stalk = tw::MeshBuilder::Cylinder("Floating_PalmLeaves_Stalk", 0.06f, 0.5f, 8);
    tw::Material* green = Paint("Floating_PalmLeaves_Green", Color(0.27f, 0.6f, 0.22f));
    tw::Material* brown = Paint("Floating_PalmLeaves_Brown", Color(0.45f, 0.31f, 0.17f));
    for (int i = 0; i < 5; ++i) {
        const float angle = 18.0f * static_cast<float>(i - 2);
        // Each leaf starts at the stalk and points outwards at its angle.
        const float radians = angle * tw::Mathf::Deg2Rad;
        // A leaf is 1.3 long and placed by its centre, hence the 0.65 along its direction. For the
        // last leaf, at 36 degrees, the centre is at x 0.33 and z -0.38, and its inner end at x
        // -0.2. The sine is negated because a positive turn about y swings the x axis towards
        // negative z. Odd leaves lie 0.02 higher so that overlapping faces do not coincide.
        Part(*root, "Leaf" + std::to_string(i), leaf, green,
             Vector3(0.65f * std::cos(radians) - 0.2f, 0.02f * static_cast<float>(i % 2),
                     -0.65f * std::sin(radians)),
             Vector3(0.0f, angle, 0.0f));
    }
    // The quarter turn lays the cylinder along x, from -0.6 to -0.1, so it covers the leaf ends at
    // -0.2.
    Part(*root, "Stalk", stalk, brown, Vector3(-0.35f, 0.03f, 0.0f), Vector3(0.0f, 0.0f, 90.0f));
    return root;
}

// A low heap of dark-green lumps with a few strands.
tw::GameObject* BuildSeaweed() {
    tw::GameObject* root =
        FloatingRoot(kFloatingTemplateNames[3], Vector3(1.0f, 0.3f, 0.9f), Vector3::Zero());
    tw::Mesh* lump = tw::MeshBuilder::Sphere("Floating_Seaweed_Lump", 0.22f, 10, 6);
    tw::Mesh* strand = tw::MeshBuilder::Box("Floating_Seaweed_Strand", Vector3(0.7f, 0.03f, 0.06f));
    tw::Material* weed = Paint("Floating_Seaweed_Green", Color(0.16f, 0.36f, 0.18f));
    tw::Material* olive = Paint("Floating_Seaweed_Olive", Color(0.36f, 0.42f, 0.16f));
    const Vector3 lumps[] = {{0.0f, 0.0f, 0.0f},
                             {0.25f, -0.03f, 0.15f},
                             {-0.22f, -0.02f, 0.1f},
                             {0.05f, -0.04f, -0.25f}};
    int index = 0;
    for (const Vector3& at : lumps) {
        tw::GameObject* part = Part(*root, "Lump" + std::to_string(index), lump, weed, at);
        // Flattens the round mesh: its radius of 0.22 becomes about 0.1 in height, while the width
        // stays.
        part->GetTransform()->SetLocalScale(Vector3(1.0f, 0.45f, 1.0f));
        ++index;
    }
    // Turned by 0, 60 and 120 degrees, the strands cross instead of lying parallel.
    for (int i = 0; i < 3; ++i)
        Part(*root, "Strand" + std::to_string(i), strand, olive,
             Vector3(0.2f * static_cast<float>(i - 1), 0.06f, 0.1f * static_cast<float>(i - 1)),
             Vector3(0.0f, 60.0f * static_cast<float>(i), 0.0f));
    return root;
}

// A brown barrel lying on its side, with two dark hoops.
tw::GameObject* BuildBarrel() {
    tw::GameObject* root =
        FloatingRoot(kFloatingTemplateNames[4], Vector3(0.95f, 0.72f, 0.72f), Vector3::Zero());
    tw::Mesh* body = tw::MeshBuilder::Cylinder("Floating_Barrel_Body", 0.35f, 0.9f, 16);
    tw::Mesh* hoop = tw::MeshBuilder::Cylinder("Floating_Barrel_Hoop", 0.365f, 0.07f, 16);
    tw::Material* wood = Paint("Floating_Barrel_Wood", Color(0.55f, 0.33f, 0.16f));
    tw::Material* iron = Paint("Floating_Barrel_Iron", Color(0.22f, 0.22f, 0.24f));
    const Vector3 side(0.0f, 0.0f, 90.0f);
    Part(*root, "Body", body, wood, Vector3::Zero(), side);
    // A hoop's radius of 0.365 stands 0.015 out from the body's 0.35; with equal radii the hoops
    // would be lost in the wood.
    Part(*root, "HoopLeft", hoop, iron, Vector3(-0.28f, 0.0f, 0.0f), side);
    Part(*root, "HoopRight", hoop, iron, Vector3(0.28f, 0.0f, 0.0f), side);
    return root;
}

// A light wooden box with darker slats across its faces.
tw::GameObject* BuildCrate() {
    tw::GameObject* root =
        FloatingRoot(kFloatingTemplateNames[5], Vector3(0.7f, 0.7f, 0.7f), Vector3::Zero());
    tw::Mesh* box = tw::MeshBuilder::Box("Floating_Crate_Box", Vector3(0.7f, 0.7f, 0.7f));
    tw::Mesh* slat = tw::MeshBuilder::Box("Floating_Crate_Slat", Vector3(0.74f, 0.08f, 0.74f));
    tw::Material* wood = Paint("Floating_Crate_Wood", Color(0.8f, 0.64f, 0.4f));
    tw::Material* dark = Paint("Floating_Crate_Slats", Color(0.5f, 0.36f, 0.2f));
    Part(*root, "Box", box, wood, Vector3::Zero());
    // Each slat is a slab through the whole box. Being 0.74 wide against 0.7, it sticks out 0.02
    // on each side, and only that rim is seen.
    Part(*root, "SlatTop", slat, dark, Vector3(0.0f, 0.25f, 0.0f));
    Part(*root, "SlatBottom", slat, dark, Vector3(0.0f, -0.25f, 0.0f));
    return root;
}

// An empty container: its floating objects become its children when it spawns.
tw::GameObject* BuildWorldChunk() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(PrefabMap::kWorldChunkTemplate);
    root->AddComponent<WorldChunkPrefab>();
    return root;
}

}  // namespace

void RegisterFloatingTemplates() {
    // Listed in the order of kFloatingTemplateNames. A builder also names its template by index,
    // so moving an entry in one place only would register an object under another's name.
    constexpr TemplateLibrary::Builder kBuilders[] = {&BuildPlanks,     &BuildPlasticSheet,
                                                      &BuildPalmLeaves, &BuildSeaweed,
                                                      &BuildBarrel,     &BuildCrate};
    // The names set the loop's length, so kBuilders needs an entry for every name; an extra name
    // alone would read past its end.
    for (size_t i = 0; i < kFloatingTemplateNames.size(); ++i)
        if (!TemplateLibrary::Contains(kFloatingTemplateNames[i]))
            TemplateLibrary::Register(kFloatingTemplateNames[i], kBuilders[i]);
    if (!TemplateLibrary::Contains(PrefabMap::kWorldChunkTemplate))
        TemplateLibrary::Register(PrefabMap::kWorldChunkTemplate, &BuildWorldChunk);
}

}  // namespace Game::Tidewend
