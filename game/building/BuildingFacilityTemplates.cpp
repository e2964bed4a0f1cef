#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "game/building/BuildingAlgenFloor.h"
#include "game/building/BuildingTemplates.h"
#include "game/building/PieceModel.h"
#include "game/data/GameSetting.h"
#include "game/objects/PickHUDComponent.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

using tw::Vector3;

// What stands on a floor has its origin one cell above the floor's: its foot is the floor's
// top, half a cell below. Its cells stay within x, z -1..1 so that walls on the section's
// edges still fit around it.
constexpr float kFoot = -Building::kGridSize * 0.5f;

constexpr PieceColour kChestWood{"ChestWood", {0.5f, 0.3f, 0.14f}};
constexpr PieceColour kChestLid{"ChestLid", {0.36f, 0.21f, 0.1f}};
constexpr PieceColour kViceGrey{"ViceGrey", {0.42f, 0.45f, 0.5f}};
constexpr PieceColour kSoot{"Soot", {0.1f, 0.09f, 0.09f}};
constexpr PieceColour kCoal{"Coal", {0.75f, 0.2f, 0.05f}, true};
constexpr PieceColour kBarrel{"Barrel", {0.64f, 0.82f, 0.94f}};
constexpr PieceColour kHoop{"Hoop", {0.36f, 0.52f, 0.66f}};
constexpr PieceColour kThread{"Thread", {0.9f, 0.84f, 0.68f}};
constexpr PieceColour kCloth{"Cloth", {0.82f, 0.74f, 0.56f}};

// A piece standing on a floor, its cells up to nTopCell, its collider rBox from its foot up;
// aimed at, it shows its table name on the given label.
tw::GameObject* FacilityRoot(const char* rName, int nTopCell, Vector3 rBox, const char* rShownName,
                             const char* rLabel = PickHUDLabel::kBuildingCreating) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    // Where placed pieces lie, so the aim label's layers cover the template too.
    root->SetLayer(tw::LayerMask::NameToLayer(GameSetting::kBuildingLayerName));
    PieceModel::AddBody(*root, {0.0f, kFoot + rBox.y * 0.5f, 0.0f}, rBox);
    PieceModel::AddKind<BuildingAlgenFloor>(*root, {-1, 0, -1}, {1, nTopCell, 1}).AlignFloor = true;
    auto* hud = root->AddComponent<PickHUDComponent>();
    hud->PickHUDName = rLabel;
    hud->Name = rShownName;
    return root;
}

// A wooden chest with a darker lid, two iron bands over both and a lock plate in front.
tw::GameObject* BuildStorage() {
    const Vector3 size{1.2f, 0.75f, 0.8f};
    tw::GameObject* root =
        FacilityRoot(BuildingTemplates::kStorage, 1, size, "储物箱", PickHUDLabel::kStorage);
    PieceModel model(*root);
    constexpr float kBody = 0.55f;
    model.Box(kChestWood, {0.0f, kFoot + kBody * 0.5f, 0.0f}, {1.16f, kBody, 0.76f});
    model.Box(kChestLid, {0.0f, kFoot + kBody + 0.1f, 0.0f}, {1.2f, 0.2f, 0.8f});
    for (float x : {-0.38f, 0.38f})
        model.Box(kIronDark, {x, kFoot + size.y * 0.5f, 0.0f}, {0.08f, size.y, 0.84f});
    model.Box(kIron, {0.0f, kFoot + kBody, 0.42f}, {0.14f, 0.18f, 0.04f});
    model.Build();
    return root;
}

// A table on four legs with a lower shelf, an iron vice clamped on its right end.
tw::GameObject* BuildWorkbench() {
    const Vector3 size{1.6f, 1.05f, 0.8f};
    tw::GameObject* root = FacilityRoot(BuildingTemplates::kWorkbench, 1, size, "工作台");
    PieceModel model(*root);
    constexpr float kTable = 0.85f;
    model.Box(kPlankLight, {0.0f, kFoot + kTable - 0.05f, 0.0f}, {1.6f, 0.1f, 0.8f});
    for (float x : {-0.7f, 0.7f})
        for (float z : {-0.3f, 0.3f})
            model.Box(kPlankDeep, {x, kFoot + (kTable - 0.1f) * 0.5f, z},
                      {0.1f, kTable - 0.1f, 0.1f});
    model.Box(kPlankDeep, {0.0f, kFoot + 0.22f, 0.0f}, {1.4f, 0.05f, 0.6f});
    // The vice: a fixed jaw on a base, the moving jaw, the screw and its bar.
    const float top = kFoot + kTable;
    model.Box(kViceGrey, {0.55f, top + 0.04f, 0.22f}, {0.3f, 0.08f, 0.3f});
    model.Box(kViceGrey, {0.55f, top + 0.14f, 0.12f}, {0.3f, 0.14f, 0.08f});
    model.Box(kViceGrey, {0.55f, top + 0.14f, 0.32f}, {0.3f, 0.14f, 0.08f});
    model.Cylinder(kIronDark, {0.55f, top + 0.12f, 0.44f}, 0.025f, 0.24f, 8, {90.0f, 0.0f, 0.0f});
    model.Cylinder(kIronDark, {0.55f, top + 0.12f, 0.55f}, 0.02f, 0.3f, 8, {0.0f, 0.0f, 90.0f});
    // A saw and a mallet lying on the top.
    model.Box(kIron, {-0.35f, top + 0.01f, 0.05f}, {0.6f, 0.02f, 0.16f});
    model.Box(kWoodDark, {-0.75f + 0.12f, top + 0.03f, 0.05f}, {0.14f, 0.05f, 0.1f});
    model.Box(kChestWood, {0.05f, top + 0.06f, -0.2f}, {0.22f, 0.12f, 0.12f});
    model.Box(kWoodDark, {0.05f, top + 0.03f, -0.02f}, {0.04f, 0.04f, 0.3f});
    model.Build();
    return root;
}

// Courses of grey stone blocks, a glowing orange mouth on the front and a chimney.
tw::GameObject* BuildFurnace() {
    const Vector3 size{1.3f, 1.3f, 1.3f};
    tw::GameObject* root = FacilityRoot(BuildingTemplates::kFurnace, 2, size, "熔炉");
    PieceModel model(*root);
    // Mortar inside; stone blocks stand a little proud of it, their joints shifted from
    // course to course.
    constexpr float kBody = 1.0f;
    constexpr float kProud = 0.02f;
    model.Box(kSoot, {0.0f, kFoot + kBody * 0.5f, 0.0f}, {1.26f, kBody, 1.26f});
    constexpr int kCourses = 4;
    constexpr int kBlocks = 3;
    constexpr float kJoint = 0.03f;
    const float course = kBody / kCourses;
    const float block = 1.3f / kBlocks;
    for (int i = 0; i < kCourses; ++i) {
        const float y = kFoot + course * static_cast<float>(i) + (course - kJoint) * 0.5f;
        const float shift = i % 2 == 0 ? 0.0f : block * 0.5f;
        for (int k = 0; k <= kBlocks; ++k) {
            // A course's blocks run from -0.65 to 0.65, cut at the shifted joints.
            const float from = std::max(-0.65f, -0.65f + block * static_cast<float>(k) - shift);
            const float to = std::min(0.65f, -0.65f + block * static_cast<float>(k + 1) - shift);
            if (to - from <= kJoint)
                continue;
            const PieceColour& colour = (i + k) % 2 == 0 ? kStone : kStoneDark;
            const float mid = (from + to) * 0.5f;
            const float width = to - from - kJoint;
            // Along x on the front and back faces, along z on the sides.
            model.Box(colour, {mid, y, 0.0f}, {width, course - kJoint, 1.3f});
            model.Box(colour, {0.0f, y, -mid}, {1.3f - kProud, course - kJoint, width});
        }
    }
    model.Box(kStoneDark, {0.0f, kFoot + 1.05f, 0.0f}, {1.2f, 0.1f, 1.2f});
    model.Box(kStone, {0.25f, kFoot + 1.15f + 0.07f, -0.25f}, {0.38f, 0.35f, 0.38f});
    model.Box(kSoot, {0.0f, kFoot + 0.45f, 0.655f}, {0.75f, 0.55f, 0.02f});
    model.Box(kEmber, {0.0f, kFoot + 0.42f, 0.665f}, {0.58f, 0.4f, 0.02f});
    model.Build();
    return root;
}

// A low stone firebox full of embers, an iron grid on four legs above it.
tw::GameObject* BuildGrill() {
    const Vector3 size{1.2f, 0.8f, 0.9f};
    tw::GameObject* root = FacilityRoot(BuildingTemplates::kGrill, 1, size, "烤架");
    PieceModel model(*root);
    constexpr float kBox = 0.35f;
    model.Box(kStoneDark, {0.0f, kFoot + kBox * 0.5f, 0.0f}, {1.1f, kBox, 0.8f});
    model.Box(kSoot, {0.0f, kFoot + kBox + 0.005f, 0.0f}, {0.9f, 0.01f, 0.6f});
    const Vector3 embers[] = {{-0.3f, 0.0f, -0.15f}, {0.05f, 0.0f, 0.12f}, {0.3f, 0.0f, -0.1f},
                              {-0.12f, 0.0f, 0.18f}, {0.22f, 0.0f, 0.2f},  {-0.35f, 0.0f, 0.1f},
                              {0.0f, 0.0f, -0.2f}};
    for (size_t i = 0; i < sizeof(embers) / sizeof(embers[0]); ++i)
        model.Box(i % 3 == 0 ? kCoal : kEmber,
                  embers[i] + Vector3(0.0f, kFoot + kBox + 0.04f, 0.0f), {0.16f, 0.07f, 0.12f},
                  {0.0f, 25.0f * static_cast<float>(i), 0.0f});
    const float grid = kFoot + 0.62f;
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.35f, 0.35f})
            model.Box(kIronDark, {x, kFoot + 0.31f, z}, {0.05f, 0.62f, 0.05f});
    model.Box(kIronDark, {0.0f, grid, 0.35f}, {1.05f, 0.04f, 0.04f});
    model.Box(kIronDark, {0.0f, grid, -0.35f}, {1.05f, 0.04f, 0.04f});
    constexpr int kBars = 9;
    for (int i = 0; i < kBars; ++i)
        model.Box(kIron, {-0.48f + 0.12f * static_cast<float>(i), grid + 0.01f, 0.0f},
                  {0.025f, 0.025f, 0.72f});
    model.Box(kChestLid, {-0.2f, grid + 0.05f, 0.05f}, {0.26f, 0.06f, 0.16f});
    model.Build();
    return root;
}

// A pale-blue barrel with darker hoops on a wooden stand, a funnel on top and a tap.
tw::GameObject* BuildPurifier() {
    const Vector3 size{0.9f, 1.2f, 0.9f};
    tw::GameObject* root = FacilityRoot(BuildingTemplates::kPurifier, 1, size, "净水器");
    PieceModel model(*root);
    constexpr float kStand = 0.15f;
    constexpr float kBarrelHeight = 0.8f;
    model.Box(kPlankDeep, {0.0f, kFoot + kStand * 0.5f, 0.0f}, {0.9f, kStand, 0.9f});
    const float mid = kFoot + kStand + kBarrelHeight * 0.5f;
    model.Cylinder(kBarrel, {0.0f, mid, 0.0f}, 0.4f, kBarrelHeight, 14);
    for (float dy : {-0.28f, 0.0f, 0.28f})
        model.Cylinder(kHoop, {0.0f, mid + dy, 0.0f}, 0.415f, 0.06f, 14);
    const float top = kFoot + kStand + kBarrelHeight;
    model.Cylinder(kHoop, {0.0f, top + 0.04f, 0.0f}, 0.1f, 0.08f, 10);
    model.Cylinder(kBarrel, {0.0f, top + 0.16f, 0.0f}, 0.22f, 0.16f, 12);
    model.Box(kIronDark, {0.0f, kFoot + kStand + 0.15f, 0.45f}, {0.06f, 0.06f, 0.12f});
    model.Box(kIronDark, {0.0f, kFoot + kStand + 0.09f, 0.5f}, {0.04f, 0.08f, 0.04f});
    model.Build();
    return root;
}

// An upright frame strung with beige threads, the woven cloth growing from the bottom.
tw::GameObject* BuildLoom() {
    const Vector3 size{1.5f, 1.6f, 0.6f};
    tw::GameObject* root = FacilityRoot(BuildingTemplates::kLoom, 2, size, "织布机");
    PieceModel model(*root);
    constexpr float kFrameWidth = 1.4f;
    constexpr float kHeight = 1.6f;
    for (float x : {-kFrameWidth * 0.5f, kFrameWidth * 0.5f}) {
        model.Box(kPlankDeep, {x, kFoot + kHeight * 0.5f, 0.0f}, {0.09f, kHeight, 0.09f});
        model.Box(kPlankDeep, {x, kFoot + 0.04f, 0.0f}, {0.12f, 0.08f, 0.6f});
    }
    const float low = kFoot + 0.3f;
    const float high = kFoot + kHeight - 0.15f;
    model.Cylinder(kPlankLight, {0.0f, high, 0.0f}, 0.06f, kFrameWidth, 8, {0.0f, 0.0f, 90.0f});
    model.Cylinder(kPlankLight, {0.0f, low, 0.0f}, 0.06f, kFrameWidth, 8, {0.0f, 0.0f, 90.0f});
    constexpr int kThreads = 16;
    const float span = kFrameWidth - 0.2f;
    for (int i = 0; i < kThreads; ++i) {
        const float x = -span * 0.5f + span * static_cast<float>(i) / (kThreads - 1);
        model.Box(kThread, {x, (low + high) * 0.5f, 0.0f}, {0.015f, high - low, 0.015f});
    }
    constexpr float kWoven = 0.35f;
    model.Box(kCloth, {0.0f, low + kWoven * 0.5f, 0.0f}, {span + 0.04f, kWoven, 0.03f});
    // The beater across the threads.
    model.Box(kPlankLight, {0.0f, low + kWoven + 0.12f, 0.06f}, {kFrameWidth - 0.1f, 0.06f, 0.05f});
    model.Build();
    return root;
}

}  // namespace

void RegisterFacilityTemplates() {
    const auto once = [](const char* rName, TemplateLibrary::Builder rBuilder) {
        if (!TemplateLibrary::Contains(rName))
            TemplateLibrary::Register(rName, rBuilder);
    };
    once(BuildingTemplates::kStorage, &BuildStorage);
    once(BuildingTemplates::kWorkbench, &BuildWorkbench);
    once(BuildingTemplates::kFurnace, &BuildFurnace);
    once(BuildingTemplates::kGrill, &BuildGrill);
    once(BuildingTemplates::kPurifier, &BuildPurifier);
    once(BuildingTemplates::kLoom, &BuildLoom);
}

}  // namespace Game::Tidewend
