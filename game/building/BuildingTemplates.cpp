#include "game/building/BuildingTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/building/BuildingAnchor.h"
#include "game/building/BuildingFloor.h"
#include "game/building/BuildingShoujiwang.h"
#include "game/building/PieceModel.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

using tw::Vector3;

// One section: 5 cells of 0.6 on each side, one cell thick, centred on the piece.
constexpr float kSection = Building::kGridSize * Building::kXSize;
constexpr float kThickness = Building::kGridSize;
constexpr float kTop = kThickness * 0.5f;
constexpr int kPlankCount = 5;
constexpr float kPlankThickness = 0.08f;
constexpr float kSeam = 0.06f;  // the dark gap between two planks
const Vector3Int kFloorMin{-2, 0, -2};
const Vector3Int kFloorMax{2, 0, 2};

constexpr PieceColour kThatch{"Thatch", {0.95f, 0.8f, 0.38f}};
constexpr PieceColour kThatchDeep{"ThatchDeep", {0.86f, 0.68f, 0.28f}};
constexpr PieceColour kRope{"Rope", {0.95f, 0.95f, 0.92f}};
constexpr PieceColour kAnchorIron{"AnchorIron", {0.12f, 0.12f, 0.14f}};
constexpr PieceColour kPlankGrey{"PlankGrey", {0.5f, 0.42f, 0.33f}};

// The floor kinds' body: the collider fills the piece's cells.
tw::GameObject* FloorRoot(const char* rName) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    PieceModel::AddBody(*root, {}, {kSection, kThickness, kSection});
    return root;
}

// Five planks along z over a dark frame, their tops at the piece's top.
void Deck(PieceModel& rModel, const PieceColour& rLight, const PieceColour& rDeep) {
    const float frameHeight = kThickness - kPlankThickness;
    rModel.Box(kWoodDark, {0.0f, kTop - kPlankThickness - frameHeight * 0.5f, 0.0f},
               {kSection, frameHeight, kSection});
    const float pitch = kSection / kPlankCount;
    for (int i = 0; i < kPlankCount; ++i) {
        const float x = -kSection * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
        // Neighbouring planks differ a little, as boards do.
        rModel.Box(i % 2 == 0 ? rLight : rDeep, {x, kTop - kPlankThickness * 0.5f, 0.0f},
                   {pitch - kSeam, kPlankThickness, kSection});
    }
}

tw::GameObject* BuildFloor() {
    tw::GameObject* root = FloorRoot(BuildingTemplates::kFloor);
    PieceModel::AddKind<BuildingFloor>(*root, kFloorMin, kFloorMax);
    PieceModel model(*root);
    Deck(model, kPlankLight, kPlankDeep);
    model.Build();
    return root;
}

// Planks held by two riveted iron straps across them.
tw::GameObject* BuildReinforcedFloor() {
    tw::GameObject* root = FloorRoot(BuildingTemplates::kReinforcedFloor);
    PieceModel::AddKind<BuildingFloor>(*root, kFloorMin, kFloorMax);
    PieceModel model(*root);
    Deck(model, kPlankLight, kPlankDeep);
    constexpr float kStrap = 0.22f;
    for (float z : {-0.9f, 0.9f}) {
        model.Box(kIron, {0.0f, kTop + 0.015f, z}, {kSection, 0.03f, kStrap});
        for (int i = 0; i < kPlankCount; ++i) {
            const float x = -kSection * 0.5f + 0.6f * (static_cast<float>(i) + 0.5f);
            model.Box(kIronDark, {x, kTop + 0.04f, z}, {0.06f, 0.03f, 0.06f});
        }
    }
    model.Build();
    return root;
}

// A slab of straw laid in bundles along x.
tw::GameObject* BuildRoof() {
    tw::GameObject* root = FloorRoot(BuildingTemplates::kRoof);
    PieceModel::AddKind<BuildingFloor>(*root, kFloorMin, kFloorMax);
    PieceModel model(*root);
    constexpr float kBundle = 0.14f;
    constexpr int kBundles = 10;
    model.Box(kThatchDeep, {0.0f, -kBundle * 0.5f, 0.0f},
              {kSection, kThickness - kBundle, kSection});
    const float pitch = kSection / kBundles;
    for (int i = 0; i < kBundles; ++i) {
        const float z = -kSection * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
        model.Cylinder(i % 2 == 0 ? kThatch : kThatchDeep, {0.0f, kTop - kBundle, z}, kBundle,
                       kSection, 6, {0.0f, 0.0f, 90.0f});
    }
    model.Build();
    return root;
}

// A plank frame round a grid of white rope. It catches what floats in the section ahead
// of it, in a box centred at deck level, where the sea's surface lies, reaching beyond
// the crests above and the troughs below.
tw::GameObject* BuildNet() {
    tw::GameObject* root = FloorRoot(BuildingTemplates::kNet);
    auto& net = PieceModel::AddKind<BuildingShoujiwang>(*root, kFloorMin, kFloorMax);
    net.OnlyFirstLayer = true;
    constexpr float kCatchHeight = 1.8f;
    net.CenterOffset = {0.0f, 0.0f, kSection};
    net.Size = {kSection, kCatchHeight, kSection};
    PieceModel model(*root);
    constexpr float kBeam = 0.3f;
    const float inner = kSection - 2.0f * kBeam;
    const float edge = (kSection - kBeam) * 0.5f;
    const float beamY = kTop - kBeam * 0.5f;
    model.Box(kPlankLight, {0.0f, beamY, edge}, {kSection, kBeam, kBeam});
    model.Box(kPlankLight, {0.0f, beamY, -edge}, {kSection, kBeam, kBeam});
    model.Box(kPlankDeep, {edge, beamY, 0.0f}, {kBeam, kBeam, inner});
    model.Box(kPlankDeep, {-edge, beamY, 0.0f}, {kBeam, kBeam, inner});
    constexpr int kCords = 8;
    constexpr float kCord = 0.04f;
    const float ropeY = kTop - kBeam * 0.6f;
    for (int i = 1; i < kCords; ++i) {
        const float at = -inner * 0.5f + inner * static_cast<float>(i) / kCords;
        model.Box(kRope, {at, ropeY, 0.0f}, {kCord, kCord, inner});
        model.Box(kRope, {0.0f, ropeY, at}, {inner, kCord, kCord});
    }
    model.Build();
    return root;
}

// A dark iron anchor standing on a deck of weathered planks, a coil of rope beside it.
tw::GameObject* BuildAnchor() {
    tw::GameObject* root = FloorRoot(BuildingTemplates::kAnchor);
    PieceModel::AddKind<BuildingAnchor>(*root, kFloorMin, kFloorMax).OnlyFirstLayer = true;
    PieceModel model(*root);
    Deck(model, kPlankGrey, kPlankDeep);
    constexpr float kShank = 1.6f;
    const float base = kTop;
    model.Box(kAnchorIron, {0.0f, base + 0.05f, 0.0f}, {0.5f, 0.1f, 0.5f});
    model.Box(kAnchorIron, {0.0f, base + kShank * 0.5f, 0.0f}, {0.14f, kShank, 0.14f});
    // The stock across the top, the ring above it.
    model.Box(kAnchorIron, {0.0f, base + kShank - 0.25f, 0.0f}, {0.9f, 0.1f, 0.1f});
    model.Cylinder(kAnchorIron, {0.0f, base + kShank + 0.12f, 0.0f}, 0.16f, 0.06f, 10,
                   {90.0f, 0.0f, 0.0f});
    // The arms rising from the crown, each ending in a fluke.
    for (float side : {-1.0f, 1.0f}) {
        model.Box(kAnchorIron, {side * 0.36f, base + 0.42f, 0.0f}, {0.72f, 0.13f, 0.13f},
                  {0.0f, 0.0f, side * 35.0f});
        model.Wedge(kAnchorIron, {side * 0.72f, base + 0.72f, 0.0f}, {0.1f, 0.34f, 0.3f},
                    {0.0f, side * 90.0f, 0.0f});
    }
    model.Cylinder(kPlankLight, {0.85f, base + 0.1f, 0.85f}, 0.35f, 0.2f, 12);
    model.Build();
    return root;
}

}  // namespace

void RegisterBuildingTemplates() {
    const auto once = [](const char* rName, TemplateLibrary::Builder rBuilder) {
        if (!TemplateLibrary::Contains(rName))
            TemplateLibrary::Register(rName, rBuilder);
    };
    once(BuildingTemplates::kFloor, &BuildFloor);
    once(BuildingTemplates::kReinforcedFloor, &BuildReinforcedFloor);
    once(BuildingTemplates::kRoof, &BuildRoof);
    once(BuildingTemplates::kNet, &BuildNet);
    once(BuildingTemplates::kAnchor, &BuildAnchor);
    RegisterWallTemplates();
    RegisterFacilityTemplates();
}

}  // namespace Game::Tidewend
