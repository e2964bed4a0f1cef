/*
 * Builds the floor section and six station pieces in code and registers their builders by name
 * with TemplateLibrary. A builder makes a template root with the piece component, its cell
 * extents, a destructible and one box collider, then hangs plain mesh children under it for the
 * looks. The stations share one builder driven by the table kStations, while the floor has its
 * own. The collider sits on the root and the children carry none, so changing a shape does not
 * change what can be hit.
 */
#include "game/building/BuildingTemplates.h"

#include <iterator>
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
#include "game/building/BuildingFloor.h"
#include "game/combat/DestructibleBuildingComponent.h"
#include "game/objects/PickHUDComponent.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kBuildingFloor = "Building_Floor";
// One section: 5 cells of 0.6 on each side, one cell thick, centred on the piece.
constexpr float kSection = Building::kGridSize * Building::kXSize;
// With a cell of 0.6 the section is 3.0 by 3.0 and 0.6 thick.
constexpr float kThickness = Building::kGridSize;
constexpr int kPlankCount = 5;
constexpr float kPlankThickness = 0.08f;
constexpr float kSeam = 0.06f;  // the dark gap between two planks

// Adds a child that is only drawn: mesh and material are shared, not copied per shape, and rAt is
// in the parent's frame.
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
    // Both bounds count as part of the piece: -2..2 is five cells along x and z, and 0..0 is one
    // layer, which matches the collider below.
    floor->Min = {-2, 0, -2};
    floor->Max = {2, 0, 2};
    floor->OnlyFirstLayer = true;
    floor->AlignFloor = true;
    root->AddComponent<DestructibleBuildingComponent>();
    root->AddComponent<tw::BoxCollider>()->SetSize({kSection, kThickness, kSection});

    // The origin is at mid-height, so the top is at 0.3. The frame is 0.52 high and centred at
    // -0.04, filling -0.3 to 0.22; the planks fill the remaining 0.22 to 0.3. Changing
    // kPlankThickness moves both and keeps the total at one cell.
    const float top = kThickness * 0.5f;
    const float frameHeight = kThickness - kPlankThickness;
    tw::Material* dark = tw::Material::Create();
    dark->SetMainColor({0.16f, 0.1f, 0.05f});
    AddShape("Frame",
             tw::MeshBuilder::Box("Building_Floor_Frame", {kSection, frameHeight, kSection}), dark,
             {0.0f, top - kPlankThickness - frameHeight * 0.5f, 0.0f}, root->GetTransform());

    // Pitch is 0.6 and a plank is 0.54 wide. The centres run -1.2, -0.6, 0, 0.6, 1.2, which leaves
    // a gap of 0.06 between planks and 0.03 at either outer edge.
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

// The storage box and the crafting buildings: aimable pieces that show their name.
struct Station {
    // The key in TemplateLibrary, and also the start of the body mesh's name.
    const char* Template;
    const char* Name;
    const char* Label;
    // Used for both the collider and the visible body, so the two cannot drift apart.
    tw::Vector3 Size;
    tw::Color Paint;
};

// A new row also needs a new entry in kStationBuilders.
constexpr Station kStations[] = {
    {"Building_Workbench",
     "工作台",
     PickHUDLabel::kBuildingCreating,
     {1.2f, 0.8f, 0.6f},
     {0.6f, 0.42f, 0.24f}},
    {"Building_Furnace",
     "熔炉",
     PickHUDLabel::kBuildingCreating,
     {0.8f, 1.0f, 0.8f},
     {0.42f, 0.4f, 0.38f}},
    {"Building_Storage", "储物箱", PickHUDLabel::kStorage, {1.0f, 0.6f, 0.6f}, {0.7f, 0.52f, 0.3f}},
    {"Building_Grill",
     "烤架",
     PickHUDLabel::kBuildingCreating,
     {0.8f, 0.6f, 0.6f},
     {0.3f, 0.3f, 0.32f}},
    {"Building_Purifier",
     "净水器",
     PickHUDLabel::kBuildingCreating,
     {0.6f, 0.9f, 0.6f},
     {0.5f, 0.7f, 0.85f}},
    {"Building_Loom",
     "织布机",
     PickHUDLabel::kBuildingCreating,
     {1.0f, 1.0f, 0.6f},
     {0.75f, 0.6f, 0.4f}},
};

// One cell-aligned block standing on the floor, on the layer the aim ray sees.
tw::GameObject* BuildStation(const Station& rStation) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rStation.Template);
    // The layer is set on the root because the collider is there; the body child has only a mesh.
    root->SetLayer(tw::LayerMask::NameToLayer("ShipBuilding"));
    auto* piece = root->AddComponent<Building>();
    // Equal bounds of zero make the piece claim its own cell alone, whatever Size says.
    piece->Min = {0, 0, 0};
    piece->Max = {0, 0, 0};
    root->AddComponent<DestructibleBuildingComponent>();
    auto* collider = root->AddComponent<tw::BoxCollider>();
    collider->SetSize(rStation.Size);
    // Raised by half the height so that the origin lies at the foot: the workbench, 0.8 high, is
    // centred at 0.4 and spans 0 to 0.8.
    collider->SetCenter({0.0f, rStation.Size.y * 0.5f, 0.0f});
    auto* hud = root->AddComponent<PickHUDComponent>();
    hud->PickHUDName = rStation.Label;
    hud->Name = rStation.Name;
    tw::Material* paint = tw::Material::Create();
    paint->SetMainColor(rStation.Paint);
    AddShape("Body", tw::MeshBuilder::Box(std::string(rStation.Template) + "_Body", rStation.Size),
             paint, {0.0f, rStation.Size.y * 0.5f, 0.0f}, root->GetTransform());
    return root;
}

// A builder takes no arguments, so the row number is fixed as a template parameter, giving one
// plain function per station.
template <size_t I>
tw::GameObject* BuildStationAt() {
    return BuildStation(kStations[I]);
}

}  // namespace

// A name that is already registered keeps its present builder, so calling this again changes
// nothing.
void RegisterBuildingTemplates() {
    if (!TemplateLibrary::Contains(kBuildingFloor))
        TemplateLibrary::Register(kBuildingFloor, &BuildFloor);
    constexpr TemplateLibrary::Builder kStationBuilders[] = {
        &BuildStationAt<0>, &BuildStationAt<1>, &BuildStationAt<2>,
        &BuildStationAt<3>, &BuildStationAt<4>, &BuildStationAt<5>};
    // Stops the build when a row is added without its builder. It compares counts only; the loop
    // pairs row i with builder i, so the order must match too.
    static_assert(std::size(kStationBuilders) == std::size(kStations));
    for (size_t i = 0; i < std::size(kStations); ++i)
        if (!TemplateLibrary::Contains(kStations[i].Template))
            TemplateLibrary::Register(kStations[i].Template, kStationBuilders[i]);
}

}  // namespace Game::Tidewend
