#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/building/BuildingLadder.h"
#include "game/building/BuildingPillar.h"
#include "game/building/BuildingTemplates.h"
#include "game/building/BuildingWall.h"
#include "game/building/PieceModel.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

using tw::Vector3;

// A wall stands one cell above its floor's cell: its foot is the floor's top, half a cell
// below its origin. It runs along x over a section's edge and faces +z.
constexpr float kWidth = Building::kGridSize * Building::kXSize;
constexpr float kBottom = -Building::kGridSize * 0.5f;
constexpr float kHeight = 2.4f;
constexpr float kRailingHeight = 1.2f;
constexpr float kPlank = 0.14f;
constexpr float kSeam = 0.05f;
constexpr int kPlanks = 5;
const Vector3Int kWallMin{-2, 0, 0};
const Vector3Int kWallMax{2, 3, 0};

constexpr PieceColour kDoorPanel{"DoorPanel", {0.24f, 0.14f, 0.07f}};
constexpr PieceColour kBrass{"Brass", {0.85f, 0.68f, 0.3f}};
constexpr PieceColour kPane{"Pane", {0.68f, 0.86f, 0.96f}};
constexpr PieceColour kSheet{"Sheet", {0.58f, 0.6f, 0.62f}};
constexpr PieceColour kSheetDeep{"SheetDeep", {0.5f, 0.52f, 0.55f}};

float Mid(float fHeight) {
    return kBottom + fHeight * 0.5f;
}

tw::GameObject* WallRoot(const char* rName, float fHeight, float fThickness) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    PieceModel::AddBody(*root, {0.0f, Mid(fHeight), 0.0f}, {kWidth, fHeight, fThickness});
    return root;
}

// Upright planks over a dark backing that shows as seams, two battens across the front;
// planks whose centre lies within the gap (from x0 to x1) are left out.
void Planks(PieceModel& rModel, float fGap0 = 0.0f, float fGap1 = 0.0f) {
    rModel.Box(kWoodDark, {0.0f, Mid(kHeight), 0.0f}, {kWidth - 0.04f, kHeight - 0.02f, 0.08f});
    const float pitch = kWidth / kPlanks;
    for (int i = 0; i < kPlanks; ++i) {
        const float x = -kWidth * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
        if (x > fGap0 && x < fGap1)
            continue;
        rModel.Box(i % 2 == 0 ? kPlankLight : kPlankDeep, {x, Mid(kHeight), 0.0f},
                   {pitch - kSeam, kHeight, kPlank});
    }
}

void Battens(PieceModel& rModel, float fFromX, float fToX) {
    for (float y : {0.35f, kHeight - 0.45f})
        rModel.Box(kWoodDark, {(fFromX + fToX) * 0.5f, kBottom + y, kPlank * 0.5f + 0.02f},
                   {fToX - fFromX, 0.14f, 0.04f});
}

tw::GameObject* BuildWall() {
    tw::GameObject* root = WallRoot(BuildingTemplates::kWall, kHeight, kPlank);
    PieceModel::AddKind<BuildingWall>(*root, kWallMin, kWallMax);
    PieceModel model(*root);
    Planks(model);
    Battens(model, -kWidth * 0.5f, kWidth * 0.5f);
    model.Build();
    return root;
}

// The middle plank gives way to a dark door panel in a light frame, with a brass knob.
tw::GameObject* BuildDoor() {
    tw::GameObject* root = WallRoot(BuildingTemplates::kDoor, kHeight, kPlank);
    PieceModel::AddKind<BuildingWall>(*root, kWallMin, kWallMax);
    PieceModel model(*root);
    constexpr float kDoorWidth = 1.0f;
    constexpr float kDoorHeight = 2.0f;
    const float half = kDoorWidth * 0.5f;
    Planks(model, -half, half);
    Battens(model, -kWidth * 0.5f, -half);
    Battens(model, half, kWidth * 0.5f);
    // Above the door.
    model.Box(kPlankLight, {0.0f, kBottom + (kHeight + kDoorHeight) * 0.5f, 0.0f},
              {kDoorWidth + 0.1f, kHeight - kDoorHeight, kPlank});
    model.Box(kDoorPanel, {0.0f, kBottom + kDoorHeight * 0.5f, 0.0f},
              {kDoorWidth - 0.08f, kDoorHeight - 0.04f, kPlank + 0.04f});
    for (float side : {-1.0f, 1.0f})
        model.Box(kPlankLight, {side * half, kBottom + kDoorHeight * 0.5f, 0.0f},
                  {0.08f, kDoorHeight, kPlank + 0.06f});
    model.Box(kPlankLight, {0.0f, kBottom + kDoorHeight, 0.0f},
              {kDoorWidth + 0.08f, 0.08f, kPlank + 0.06f});
    for (float z : {-1.0f, 1.0f})
        model.Box(kBrass, {half - 0.18f, kBottom + 1.0f, z * (kPlank * 0.5f + 0.05f)},
                  {0.08f, 0.08f, 0.06f});
    model.Build();
    return root;
}

// A pale-blue pane with a cross of glazing bars in a dark frame, at eye height.
tw::GameObject* BuildWindowWall() {
    tw::GameObject* root = WallRoot(BuildingTemplates::kWindowWall, kHeight, kPlank);
    PieceModel::AddKind<BuildingWall>(*root, kWallMin, kWallMax);
    PieceModel model(*root);
    Planks(model);
    Battens(model, -kWidth * 0.5f, kWidth * 0.5f);
    constexpr float kPaneWidth = 1.2f;
    constexpr float kPaneHeight = 0.9f;
    const float y = kBottom + 1.45f;
    model.Box(kWoodDark, {0.0f, y, 0.0f},
              {kPaneWidth + 0.16f, kPaneHeight + 0.16f, kPlank + 0.06f});
    model.Box(kPane, {0.0f, y, 0.0f}, {kPaneWidth, kPaneHeight, kPlank + 0.08f});
    model.Box(kWoodDark, {0.0f, y, 0.0f}, {0.06f, kPaneHeight, kPlank + 0.1f});
    model.Box(kWoodDark, {0.0f, y, 0.0f}, {kPaneWidth, 0.06f, kPlank + 0.1f});
    model.Build();
    return root;
}

// Three grey sheets, rivets along their edges on both faces.
tw::GameObject* BuildIronWall() {
    constexpr float kSheetThickness = 0.1f;
    tw::GameObject* root = WallRoot(BuildingTemplates::kIronWall, kHeight, kSheetThickness);
    PieceModel::AddKind<BuildingWall>(*root, kWallMin, kWallMax);
    PieceModel model(*root);
    constexpr int kSheets = 3;
    const float pitch = kWidth / kSheets;
    for (int i = 0; i < kSheets; ++i) {
        const float x = -kWidth * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
        model.Box(i % 2 == 0 ? kSheet : kSheetDeep, {x, Mid(kHeight), 0.0f},
                  {pitch - 0.02f, kHeight, kSheetThickness});
        for (float face : {-1.0f, 1.0f}) {
            const float z = face * (kSheetThickness * 0.5f + 0.015f);
            constexpr int kDown = 7;
            for (int k = 0; k < kDown; ++k) {
                const float ry =
                    kBottom + 0.12f +
                    (kHeight - 0.24f) * static_cast<float>(k) / static_cast<float>(kDown - 1);
                for (float side : {-1.0f, 1.0f})
                    model.Box(kIronDark, {x + side * (pitch * 0.5f - 0.1f), ry, z},
                              {0.06f, 0.06f, 0.03f});
            }
            for (float ry : {kBottom + 0.12f, kBottom + kHeight - 0.12f})
                for (float dx : {-0.2f, 0.0f, 0.2f})
                    model.Box(kIronDark, {x + dx, ry, z}, {0.06f, 0.06f, 0.03f});
        }
    }
    model.Build();
    return root;
}

// Posts at both ends and the middle, a hand rail and a knee rail, balusters between.
tw::GameObject* BuildRailing() {
    constexpr float kPost = 0.12f;
    tw::GameObject* root = WallRoot(BuildingTemplates::kRailing, kRailingHeight, kPost);
    PieceModel::AddKind<BuildingWall>(*root, kWallMin, {2, 1, 0});
    PieceModel model(*root);
    for (float x : {-kWidth * 0.5f + kPost * 0.5f, 0.0f, kWidth * 0.5f - kPost * 0.5f})
        model.Box(kPlankDeep, {x, Mid(kRailingHeight), 0.0f}, {kPost, kRailingHeight, kPost});
    model.Box(kPlankLight, {0.0f, kBottom + kRailingHeight - 0.05f, 0.0f},
              {kWidth, 0.1f, kPost + 0.02f});
    model.Box(kPlankLight, {0.0f, kBottom + 0.45f, 0.0f}, {kWidth, 0.08f, kPost - 0.02f});
    constexpr int kBalusters = 10;
    for (int i = 0; i < kBalusters; ++i) {
        const float x = -kWidth * 0.5f + kWidth * (static_cast<float>(i) + 0.5f) / kBalusters;
        if (std::fabs(x) < 0.1f)
            continue;
        model.Box(kPlankDeep, {x, kBottom + 0.05f + (kRailingHeight - 0.1f) * 0.5f, 0.0f},
                  {0.05f, kRailingHeight - 0.1f, 0.05f});
    }
    model.Build();
    return root;
}

// A square post placed on whatever it stands on: with a deck top at 0.3 its origin is at
// 1.2 (a cell above the hit, snapped to whole cells), so the mesh reaches 0.9 down to the
// deck while the collider lies above the origin, clear of the deck for the placing test.
tw::GameObject* BuildPillar() {
    constexpr float kSide = 0.28f;
    constexpr float kFoot = -0.9f;
    constexpr float kTopY = 1.5f;
    // The collider stops short of the top, so that a post fits under a roof already there.
    constexpr float kClearance = 0.05f;
    constexpr float kBody = kTopY - kClearance;
    tw::GameObject* root = tw::GameObject::CreateTemplate(BuildingTemplates::kPillar);
    PieceModel::AddBody(*root, {0.0f, kBody * 0.5f, 0.0f}, {kSide, kBody, kSide});
    BuildingPillar& pillar = PieceModel::AddKind<BuildingPillar>(*root, {0, -1, 0}, {0, 2, 0});
    pillar.OnlyTrack = false;
    pillar.InFloorBuilding = true;
    PieceModel model(*root);
    model.Box(kPlankDeep, {0.0f, (kFoot + kTopY) * 0.5f, 0.0f}, {kSide, kTopY - kFoot, kSide});
    model.Box(kWoodDark, {0.0f, kFoot + 0.04f, 0.0f}, {kSide + 0.1f, 0.08f, kSide + 0.1f});
    model.Box(kWoodDark, {0.0f, kTopY - 0.04f, 0.0f}, {kSide + 0.08f, 0.08f, kSide + 0.08f});
    model.Build();
    return root;
}

// Two rails and eight rungs, upright in the middle of its floor.
tw::GameObject* BuildLadder() {
    constexpr float kRailGap = 0.9f;
    tw::GameObject* root = tw::GameObject::CreateTemplate(BuildingTemplates::kLadder);
    PieceModel::AddBody(*root, {0.0f, Mid(kHeight), 0.0f}, {kRailGap + 0.1f, kHeight, 0.1f});
    PieceModel::AddKind<BuildingLadder>(*root, {-1, 0, -1}, {1, 3, 1});
    PieceModel model(*root);
    for (float side : {-0.5f, 0.5f})
        model.Box(kPlankDeep, {side * kRailGap, Mid(kHeight), 0.0f}, {0.09f, kHeight, 0.09f});
    constexpr int kRungs = 8;
    for (int i = 0; i < kRungs; ++i)
        model.Box(kPlankLight, {0.0f, kBottom + 0.25f + 0.3f * static_cast<float>(i), 0.0f},
                  {kRailGap, 0.06f, 0.07f});
    model.Build();
    return root;
}

// Six treads rising towards +z between two stringers, a riser under each tread.
tw::GameObject* BuildStairs() {
    constexpr float kRun = 1.8f;
    constexpr float kTreadWidth = 1.5f;
    constexpr int kSteps = 6;
    const float rise = kHeight / kSteps;
    const float depth = kRun / kSteps;
    tw::GameObject* root = tw::GameObject::CreateTemplate(BuildingTemplates::kStairs);
    PieceModel::AddBody(*root, {0.0f, Mid(kHeight), 0.0f}, {kTreadWidth + 0.2f, kHeight, kRun});
    PieceModel::AddKind<BuildingLadder>(*root, {-1, 0, -1}, {1, 3, 1});
    PieceModel model(*root);
    for (int i = 0; i < kSteps; ++i) {
        const float top = kBottom + rise * static_cast<float>(i + 1);
        const float z = -kRun * 0.5f + depth * (static_cast<float>(i) + 0.5f);
        model.Box(i % 2 == 0 ? kPlankLight : kPlankDeep, {0.0f, top - 0.03f, z},
                  {kTreadWidth, 0.06f, depth});
        model.Box(kWoodDark, {0.0f, top - rise * 0.5f, z - depth * 0.5f + 0.02f},
                  {kTreadWidth - 0.02f, rise, 0.04f});
    }
    // Two stringers along the slope, cut short so that their corners stay over the cells.
    constexpr float kStringer = 0.3f;
    const float diagonal = std::sqrt(kRun * kRun + kHeight * kHeight);
    const float cosine = kRun / diagonal;
    const float sine = kHeight / diagonal;
    const float length = 2.0f * (kRun * 0.5f - kStringer * 0.5f * sine) / cosine;
    const float slope = std::atan2(kHeight, kRun) * 180.0f / 3.14159265f;
    for (float side : {-1.0f, 1.0f})
        model.Box(kPlankDeep, {side * (kTreadWidth * 0.5f + 0.05f), Mid(kHeight), 0.0f},
                  {0.1f, kStringer, length}, {-slope, 0.0f, 0.0f});
    model.Build();
    return root;
}

}  // namespace

void RegisterWallTemplates() {
    const auto once = [](const char* rName, TemplateLibrary::Builder rBuilder) {
        if (!TemplateLibrary::Contains(rName))
            TemplateLibrary::Register(rName, rBuilder);
    };
    once(BuildingTemplates::kWall, &BuildWall);
    once(BuildingTemplates::kDoor, &BuildDoor);
    once(BuildingTemplates::kWindowWall, &BuildWindowWall);
    once(BuildingTemplates::kIronWall, &BuildIronWall);
    once(BuildingTemplates::kRailing, &BuildRailing);
    once(BuildingTemplates::kPillar, &BuildPillar);
    once(BuildingTemplates::kLadder, &BuildLadder);
    once(BuildingTemplates::kStairs, &BuildStairs);
}

}  // namespace Game::Tidewend
