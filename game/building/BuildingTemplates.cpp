#include "game/building/BuildingTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/building/BuildingFloor.h"
#include "game/combat/DestructibleBuildingComponent.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kBuildingFloor = "Building_Floor";
// One section: 5 cells of 0.6 on each side, one cell thick, centred on the piece.
constexpr float kSection = Building::kGridSize * Building::kXSize;
constexpr float kThickness = Building::kGridSize;
constexpr int kPlankCount = 5;
constexpr float kPlankThickness = 0.08f;
constexpr float kSeam = 0.06f;  // the dark gap between two planks

void AddShape(const char* rName, tw::Mesh* rMesh, tw::Material* rMaterial, tw::Vector3 rAt,
              tw::Transform* rParent) {
    tw::GameObject* go = tw::GameObject::Create(rName, rParent);
    go->GetTransform()->SetLocalPosition(rAt);
    go->AddComponent<tw::MeshFilter>()->SetSharedMesh(rMesh);
    go->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(rMaterial);
}

// Five brown planks along z over a dark frame; the collider fills the piece's cells.
tw::GameObject* BuildFloor() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kBuildingFloor);
    auto* floor = root->AddComponent<BuildingFloor>();
    floor->Min = {-2, 0, -2};
    floor->Max = {2, 0, 2};
    floor->OnlyFirstLayer = true;
    floor->AlignFloor = true;
    root->AddComponent<DestructibleBuildingComponent>();
    root->AddComponent<tw::BoxCollider>()->SetSize({kSection, kThickness, kSection});

    const float top = kThickness * 0.5f;
    const float frameHeight = kThickness - kPlankThickness;
    tw::Material* dark = tw::Material::Create();
    dark->SetMainColor({0.16f, 0.1f, 0.05f});
    AddShape("Frame",
             tw::MeshBuilder::Box("Building_Floor_Frame", {kSection, frameHeight, kSection}), dark,
             {0.0f, top - kPlankThickness - frameHeight * 0.5f, 0.0f}, root->GetTransform());

    const float pitch = kSection / kPlankCount;
    tw::Mesh* plank =
        tw::MeshBuilder::Box("Building_Floor_Plank", {pitch - kSeam, kPlankThickness, kSection});
    tw::Material* light = tw::Material::Create();
    light->SetMainColor({0.66f, 0.44f, 0.24f});
    tw::Material* deep = tw::Material::Create();
    deep->SetMainColor({0.58f, 0.38f, 0.2f});
    for (int i = 0; i < kPlankCount; ++i) {
        const float x = -kSection * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
        // Neighbouring planks differ a little, as boards do.
        AddShape("Plank", plank, i % 2 == 0 ? light : deep, {x, top - kPlankThickness * 0.5f, 0.0f},
                 root->GetTransform());
    }
    return root;
}

}  // namespace

void RegisterBuildingTemplates() {
    if (!TemplateLibrary::Contains(kBuildingFloor))
        TemplateLibrary::Register(kBuildingFloor, &BuildFloor);
}

}  // namespace Game::Tidewend
