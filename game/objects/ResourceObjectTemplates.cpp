/*
 * Builds the templates for bushes, stone piles and ore veins in code and registers a builder for
 * each with the template library. Each builder starts from ResourceRoot, which sets up the
 * components the kinds share; BushRoot and StoneRoot add the collider, and the builder then hangs
 * the visible parts below the root. Tag, layer and collider sit on the root, while the parts carry
 * only a mesh and a material. Builders and names are paired by their index in
 * kResourceObjectTemplateNames.
 */
#include "game/objects/ResourceObjectTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/objects/IslandObjectMeshes.h"
#include "game/objects/ItemContainerPrefab.h"
#include "game/objects/PickHUDComponent.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

using tw::Color;
using tw::Vector3;

// Swings pick their target by these tags.
constexpr const char* kTreeTag = "Tree";
constexpr const char* kMineTag = "Mine";
// Tools hit this layer and the aim label's ray reaches it.
constexpr const char* kObjectLayer = "Island";

// The name becomes a path, so "Island_Berry" resolves as "Materials/Island_Berry". Callers that
// want the same look must pass the same name and colour, as both bushes do by going through
// BushRoot.
tw::Material* Paint(const std::string& rName, Color rColor) {
    return tw::MaterialAsset::Resolve("Materials/" + rName, tw::Shaders::kStandard, rColor);
}

// On the root's layer so hits and the aim ray on a part find the root.
void Part(tw::GameObject& rParent, const std::string& rName, tw::Mesh* rMesh,
          tw::Material* rMaterial, Vector3 rAt, Vector3 rScale = Vector3::One()) {
    // Created as a child of the root, so the position and scale set below are relative to it.
    tw::GameObject* part = tw::GameObject::Create(rName, rParent.GetTransform());
    part->SetLayer(rParent.GetLayer());
    tw::Transform* t = part->GetTransform();
    t->SetLocalPosition(rAt);
    t->SetLocalScale(rScale);
    // Mesh and material are set as shared, so several parts can use one mesh and differ only in
    // their transform, as the clumps and berries do.
    part->AddComponent<tw::MeshFilter>()->SetSharedMesh(rMesh);
    part->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(rMaterial);
}

// The spawner listens to the destructible's hit and death and returns the object to its pool.
tw::GameObject* ResourceRoot(const char* rName, const char* rTag, const char* rDisplayName) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    // Set before any part is added: Part copies the layer of its parent at that moment and would
    // miss a later change.
    root->SetLayer(tw::LayerMask::NameToLayer(kObjectLayer));
    root->SetTag(rTag);
    root->AddComponent<ItemContainerPrefab>();
    // The same display name goes to the destructible here and to the aim label below, so both show
    // the object under one name.
    root->AddComponent<DestructibleObjectComponent>()->TargetDisplayName = rDisplayName;
    auto* hud = root->AddComponent<PickHUDComponent>();
    hud->PickHUDName = PickHUDLabel::kIslandObject;
    hud->Name = rDisplayName;
    return root;
}

// The common body of both bushes: the root, one sphere collider around the whole clump, and three
// leaf clumps. The berry bush adds its fruit to what this returns.
tw::GameObject* BushRoot(const char* rName, const char* rDisplayName) {
    tw::GameObject* root = ResourceRoot(rName, kTreeTag, rDisplayName);
    auto* sphere = root->AddComponent<tw::SphereCollider>();
    // With radius 0.7 and the centre at 0.45, the collider reaches from 0.25 below the origin to
    // 1.15 above it.
    sphere->SetRadius(0.7f);
    sphere->SetCenter(Vector3(0.0f, 0.45f, 0.0f));
    const std::string name = rName;
    // The template name is part of the mesh name, so the two bushes ask for "ResourceBush_Clump"
    // and "ResourceBerryBush_Clump" and their meshes do not share a name.
    tw::Mesh* clump = tw::MeshBuilder::Sphere(name + "_Clump", 0.5f, 9, 6);
    tw::Material* leaves = Paint("Island_BushLeaves", Color(0.22f, 0.50f, 0.18f));
    const Vector3 flat(1.0f, 0.75f, 1.0f);
    Part(*root, "Clump0", clump, leaves, Vector3(0.0f, 0.4f, 0.0f), flat);
    // The factor shrinks the flattened shape evenly: 0.8 times (1, 0.75, 1) gives (0.8, 0.6, 0.8),
    // so the smaller clumps keep the proportions of the first.
    Part(*root, "Clump1", clump, leaves, Vector3(0.4f, 0.3f, 0.2f), flat * 0.8f);
    Part(*root, "Clump2", clump, leaves, Vector3(-0.3f, 0.3f, -0.3f), flat * 0.75f);
    return root;
}

tw::GameObject* BuildBush() {
    return BushRoot(kResourceObjectTemplateNames[0], "灌木");
}

tw::GameObject* BuildBerryBush() {
    const char* name = kResourceObjectTemplateNames[1];
    tw::GameObject* root = BushRoot(name, "浆果丛");
    tw::Mesh* berry = tw::MeshBuilder::Sphere(std::string(name) + "_Berry", 0.07f, 6, 4);
    tw::Material* red = Paint("Island_Berry", Color(0.78f, 0.12f, 0.20f));
    const Vector3 berries[] = {
        {0.3f, 0.65f, 0.3f}, {-0.35f, 0.5f, 0.1f}, {0.1f, 0.75f, -0.3f}, {0.45f, 0.4f, -0.1f}};
    // The bound has to match the number of entries in berries; the index also names the parts,
    // "Berry0" to "Berry3".
    for (int i = 0; i < 4; ++i)
        Part(*root, "Berry" + std::to_string(i), berry, red, berries[i]);
    return root;
}

// The root for things that are mined, with a box collider derived from a radius and a height. The
// visible rocks are left to the caller.
tw::GameObject* StoneRoot(const char* rName, const char* rDisplayName, float fRadius,
                          float fHeight) {
    tw::GameObject* root = ResourceRoot(rName, kMineTag, rDisplayName);
    auto* box = root->AddComponent<tw::BoxCollider>();
    // The box is a little narrower than twice the radius: the stone pile's 0.9 gives 1.71 on each
    // side, the ore vein's 1.0 gives 1.9.
    box->SetSize(Vector3(fRadius * 1.9f, fHeight, fRadius * 1.9f));
    // Raised by half its height so that the box stands on the origin instead of being sunk halfway
    // into the ground.
    box->SetCenter(Vector3(0.0f, fHeight * 0.5f, 0.0f));
    return root;
}

// Three stones heaped on one another.
tw::GameObject* BuildStonePile() {
    const char* name = kResourceObjectTemplateNames[2];
    tw::GameObject* root = StoneRoot(name, "石堆", 0.9f, 1.0f);
    tw::Material* grey = Paint("Island_Stone", Color(0.52f, 0.52f, 0.54f));
    const std::string base = name;
    Part(*root, "Stone0", IslandObjectMeshes::Rock(base + "_Stone0", 0.6f, 0.6f, 41u), grey,
         Vector3(0.25f, 0.0f, 0.1f));
    Part(*root, "Stone1", IslandObjectMeshes::Rock(base + "_Stone1", 0.5f, 0.5f, 43u), grey,
         Vector3(-0.35f, 0.0f, -0.2f));
    // Placed between the other two and 0.45 higher, which puts it on top of the heap.
    Part(*root, "Stone2", IslandObjectMeshes::Rock(base + "_Stone2", 0.4f, 0.4f, 47u), grey,
         Vector3(0.0f, 0.45f, 0.0f));
    return root;
}

// Dark rock crossed by a band of ore.
tw::GameObject* BuildOreVein() {
    const char* name = kResourceObjectTemplateNames[3];
    tw::GameObject* root = StoneRoot(name, "矿脉", 1.0f, 1.3f);
    const std::string base = name;
    Part(*root, "Stone", IslandObjectMeshes::Rock(base + "_Stone", 1.0f, 1.3f, 53u),
         Paint("Island_StoneDark", Color(0.36f, 0.35f, 0.36f)), Vector3::Zero());
    // One mesh serves both bands; only the transform tells them apart.
    tw::Mesh* band = tw::MeshBuilder::Box(base + "_Band", Vector3(1.7f, 0.18f, 0.35f));
    tw::Material* rust = Paint("Island_Rust", Color(0.66f, 0.32f, 0.14f));
    Part(*root, "Band0", band, rust, Vector3(0.0f, 0.5f, 0.0f));
    // The scale turns 1.7 by 0.18 by 0.35 into 1.19 by 0.18 by 0.56, a shorter and deeper band at
    // the same thickness.
    Part(*root, "Band1", band, rust, Vector3(0.1f, 0.85f, 0.05f), Vector3(0.7f, 1.0f, 1.6f));
    return root;
}

}  // namespace

void RegisterResourceObjectTemplates() {
    // The order must follow kResourceObjectTemplateNames, and each builder also reads its own name
    // from that array by a fixed index. Reordering the names means changing both; the assertion
    // below compares only the counts.
    constexpr TemplateLibrary::Builder kBuilders[] = {&BuildBush, &BuildBerryBush, &BuildStonePile,
                                                      &BuildOreVein};
    static_assert(std::size(kBuilders) == kResourceObjectTemplateNames.size());
    for (size_t i = 0; i < kResourceObjectTemplateNames.size(); ++i) {
        // A name already in the library keeps its builder, so calling this again registers nothing
        // twice.
        if (!TemplateLibrary::Contains(kResourceObjectTemplateNames[i]))
            TemplateLibrary::Register(kResourceObjectTemplateNames[i], kBuilders[i]);
    }
}

}  // namespace Game::Tidewend
