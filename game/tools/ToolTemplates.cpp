/*
 * Builds the hand objects in code from simple meshes and registers a builder for each under its
 * template name. A builder creates a template root with its hand component, then hangs solids on
 * it through Node and Part. The hook and the pole also get a hidden branch for the thrown part and
 * its line, and their component receives links to those nodes along with the flight values. Many
 * offsets are worked out from part sizes and written as plain numbers, so resizing a part means
 * checking its neighbours.
 */
#include "game/tools/ToolTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/pool/TemplateLibrary.h"
#include "game/tools/HoldItemHook.h"
#include "game/tools/HoldItemHookTrigger.h"
#include "game/tools/HoldItemLine.h"
#include "game/tools/HoldItemObject.h"
#include "game/tools/HoldItemPole.h"

namespace Game::Tidewend {

namespace {

using tw::Color;
using tw::Vector3;

// The tools share these colours, so one change repaints several: kIron is on the hammer, an axe, a
// pickaxe, a spear and an oar.
const Color kWood{0.52f, 0.34f, 0.18f};
const Color kDarkWood{0.36f, 0.23f, 0.12f};
const Color kStone{0.5f, 0.47f, 0.43f};
const Color kIron{0.55f, 0.56f, 0.58f};
const Color kSteel{0.68f, 0.72f, 0.78f};
const Color kBone{0.9f, 0.87f, 0.76f};
const Color kRope{0.76f, 0.64f, 0.42f};
const Color kHookGrey{0.45f, 0.46f, 0.48f};

tw::Material* Paint(const std::string& rName, Color rColor) {
    tw::Material* material = tw::Material::Create(tw::Shaders::kStandard, rName);
    material->SetMainColor(rColor);
    return material;
}

// The layer is copied from the parent once, at creation, so a parent needs its layer before its
// children are added. Position and angles are local to the parent.
tw::GameObject* Node(tw::GameObject& rParent, const std::string& rName, Vector3 rAt,
                     Vector3 rEuler = Vector3::Zero()) {
    tw::GameObject* node = tw::GameObject::Create(rName, rParent.GetTransform());
    node->SetLayer(rParent.GetLayer());
    node->GetTransform()->SetLocalPosition(rAt);
    node->GetTransform()->SetLocalEulerAngles(rEuler);
    return node;
}

// The material's prefix comes from the transform root, not the direct parent. With the template at
// the top of its hierarchy, the axe blade is named Hold_IronAxe_Blade, and a part nested deep in a
// hook still begins with the hook's name.
tw::GameObject* Part(tw::GameObject& rParent, const std::string& rName, tw::Mesh* rMesh,
                     Color rColor, Vector3 rAt, Vector3 rEuler = Vector3::Zero()) {
    tw::GameObject* part = Node(rParent, rName, rAt, rEuler);
    part->AddComponent<tw::MeshFilter>()->SetSharedMesh(rMesh);
    part->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(
        Paint(rParent.GetTransform()->GetRoot()->GetGameObject()->GetName() + "_" + rName, rColor));
    return part;
}

// A handle standing up from the grip, the tool's head on top.
tw::GameObject* Handle(tw::GameObject& rRoot, float fLength, Color rColor) {
    // Subtracting 0.08 keeps the lower end 0.08 below the grip at any length, so a longer handle
    // grows upward only. A length of 0.36 puts the centre at 0.10 and the top at 0.28; 0.48 gives
    // 0.16 and 0.40.
    const std::string name = rRoot.GetName();
    return Part(rRoot, "Handle", tw::MeshBuilder::Cylinder(name + "_Handle", 0.022f, fLength, 8),
                rColor, {0.0f, fLength * 0.5f - 0.08f, 0.0f});
}

// The root for tools without moving parts. Hook and Pole make their own, because they carry a
// component derived from HoldItemObject instead.
tw::GameObject* Plain(const char* rName) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    root->AddComponent<HoldItemObject>();
    return root;
}

tw::GameObject* Hammer() {
    tw::GameObject* root = Plain("Hold_Hammer");
    Handle(*root, 0.36f, kWood);
    Part(*root, "Head", tw::MeshBuilder::Box("Hold_Hammer_Head", {0.07f, 0.07f, 0.19f}), kIron,
         {0.0f, 0.27f, 0.02f});
    return root;
}

// The 0.46 handle ends at 0.38, level with the upper edge of the blade: its centre at 0.3 plus
// half of 0.16. A new handle length moves the one but not the other.
tw::GameObject* Axe(const char* rName, Color rHead) {
    tw::GameObject* root = Plain(rName);
    Handle(*root, 0.46f, kWood);
    const std::string name = rName;
    // The wedge's thick edge at the handle, the thin cutting edge forward.
    Part(*root, "Blade", tw::MeshBuilder::Wedge(name + "_Blade", {0.03f, 0.16f, 0.18f}), rHead,
         {0.0f, 0.3f, 0.1f}, {0.0f, 180.0f, 0.0f});
    return root;
}

tw::GameObject* Pickaxe(const char* rName, Color rHead) {
    tw::GameObject* root = Plain(rName);
    Handle(*root, 0.48f, kWood);
    const std::string name = rName;
    tw::Mesh* arm = tw::MeshBuilder::Box(name + "_Arm", {0.03f, 0.035f, 0.17f});
    tw::Mesh* point = tw::MeshBuilder::Cone(name + "_Point", 0.018f, 0.08f, 6);
    // Two arms bent down from the top of the handle make the curved head.
    Part(*root, "ArmFront", arm, rHead, {0.0f, 0.37f, 0.08f}, {15.0f, 0.0f, 0.0f});
    Part(*root, "ArmBack", arm, rHead, {0.0f, 0.37f, -0.08f}, {-15.0f, 0.0f, 0.0f});
    // A cone points along its Y axis; 120 degrees about X turns that forward and down, following
    // the bend of the arm, and -120 mirrors it to the back.
    Part(*root, "PointFront", point, rHead, {0.0f, 0.33f, 0.18f}, {120.0f, 0.0f, 0.0f});
    Part(*root, "PointBack", point, rHead, {0.0f, 0.33f, -0.18f}, {-120.0f, 0.0f, 0.0f});
    return root;
}

// A long shaft along the aim with a tip; a harpoon has three.
tw::GameObject* Spear(const char* rName, Color rShaft, Color rTip, int nProngs) {
    tw::GameObject* root = Plain(rName);
    const std::string name = rName;
    // Turned 90 degrees about X, the 1.5 long shaft lies along Z. With its centre at 0.45 it runs
    // from -0.3 behind the grip to 1.2 ahead, where the tips take over.
    Part(*root, "Shaft", tw::MeshBuilder::Cylinder(name + "_Shaft", 0.02f, 1.5f, 8), rShaft,
         {0.0f, 0.0f, 0.45f}, {90.0f, 0.0f, 0.0f});
    tw::Mesh* tip = tw::MeshBuilder::Cone(name + "_Tip", 0.035f, 0.18f, 8);
    for (int i = 0; i < nProngs; ++i) {
        // For three prongs, i - 1 gives offsets of -0.05, 0 and 0.05; a single one stays on the
        // axis. Other counts would not come out centred.
        const float side = nProngs == 1 ? 0.0f : 0.05f * static_cast<float>(i - 1);
        Part(*root, "Tip" + std::to_string(i), tip, rTip, {side, 0.0f, 1.28f}, {90.0f, 0.0f, 0.0f});
    }
    if (nProngs > 1)
        Part(*root, "Bar", tw::MeshBuilder::Box(name + "_Bar", {0.14f, 0.025f, 0.025f}), rTip,
             {0.0f, 0.0f, 1.19f});
    return root;
}

tw::GameObject* Machete() {
    tw::GameObject* root = Plain("Hold_Machete");
    Handle(*root, 0.14f, kDarkWood);
    Part(*root, "Blade", tw::MeshBuilder::Box("Hold_Machete_Blade", {0.012f, 0.46f, 0.07f}), kSteel,
         {0.0f, 0.3f, 0.015f});
    return root;
}

tw::GameObject* Oar(const char* rName, Color rBlade) {
    tw::GameObject* root = Plain(rName);
    const std::string name = rName;
    // Held low, the blade reaching down and forward into the water.
    Part(*root, "Handle", tw::MeshBuilder::Cylinder(name + "_Handle", 0.025f, 1.3f, 8), kWood,
         {0.0f, -0.3f, 0.35f}, {60.0f, 0.0f, 0.0f});
    Part(*root, "Blade", tw::MeshBuilder::Box(name + "_Blade", {0.16f, 0.36f, 0.025f}), rBlade,
         {0.0f, -0.75f, 0.92f}, {60.0f, 0.0f, 0.0f});
    return root;
}

// Three prongs bent up from a shank, grey.
void Prongs(tw::GameObject& rParent, const std::string& rName, Color rColor) {
    tw::Mesh* shank = tw::MeshBuilder::Cylinder(rName + "_Shank", 0.015f, 0.16f, 6);
    tw::Mesh* prong = tw::MeshBuilder::Box(rName + "_Prong", {0.02f, 0.1f, 0.02f});
    Part(rParent, "Shank", shank, rColor, {0.0f, 0.02f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        // The turn sits on an empty node, so the same bar placement, 0.05 out along the node's own
        // Z, lands at 0, 120 and 240 degrees around the shank.
        tw::GameObject* arm = Node(rParent, "Prong" + std::to_string(i), Vector3::Zero(),
                                   {0.0f, 120.0f * static_cast<float>(i), 0.0f});
        Part(*arm, "Bar", prong, rColor, {0.0f, -0.06f, 0.05f}, {-60.0f, 0.0f, 0.0f});
    }
}

tw::GameObject* Hook(const char* rName, Color rMetal, float fRecvSpeed) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    auto* hook = root->AddComponent<HoldItemHook>();
    const std::string name = rName;

    tw::GameObject* hold = Node(*root, "HoldHook", Vector3::Zero());
    Part(*hold, "Coil", tw::MeshBuilder::Cylinder(name + "_Coil", 0.09f, 0.08f, 12), kRope,
         Vector3::Zero(), {0.0f, 0.0f, 90.0f});
    tw::GameObject* heldHook = Node(*hold, "Hook", {0.0f, 0.02f, 0.16f});
    Prongs(*heldHook, name + "_Held", rMetal);

    // Everything that is thrown hangs under DropHook, so one SetActive call hides the flying hook
    // and its rope together. The template starts with this branch off and the held coil showing.
    tw::GameObject* drop = Node(*root, "DropHook", Vector3::Zero());
    tw::GameObject* move = Node(*drop, "DropMove", {0.0f, 0.0f, 0.2f});
    Prongs(*move, name + "_Thrown", rMetal);
    auto* trigger = move->AddComponent<HoldItemHookTrigger>();
    trigger->HookRadius = 1.3f;
    tw::GameObject* line =
        Part(*drop, "Line", tw::MeshBuilder::Box(name + "_Line", {0.012f, 0.012f, 1.0f}), kRope,
             Vector3::Zero());
    auto* stretch = line->AddComponent<HoldItemLine>();
    stretch->From = tw::Ref<tw::Transform>(root->GetTransform());
    stretch->To = tw::Ref<tw::Transform>(move->GetTransform());
    drop->SetActive(false);

    hook->HoldHookNode = tw::Ref<tw::Transform>(hold->GetTransform());
    hook->DropHookNode = tw::Ref<tw::Transform>(drop->GetTransform());
    hook->DropMoveNode = tw::Ref<tw::Transform>(move->GetTransform());
    // Matches the position given to DropMove above; change both together.
    hook->DropStartLocalPosition = {0.0f, 0.0f, 0.2f};
    // About 20 m in about 1.4 s from the hand of a player on deck.
    hook->DropStartSpeed = {0.0f, 6.0f, 15.0f};
    hook->DropReductionSpeed = {0.0f, 10.0f, 0.0f};
    // Forward speed has no reduction, so 15 over 1.4 s makes 21, just inside this limit.
    hook->MaxDistance = 22.0f;
    hook->RecvSpeed = fRecvSpeed;
    hook->MoveToHookCenterSpeed = 3.0f;
    hook->HookCenterOffset = {0.0f, 0.0f, 0.4f};
    return root;
}

tw::GameObject* Pole(const char* rName, Color rRod) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    auto* pole = root->AddComponent<HoldItemPole>();
    const std::string name = rName;
    // The rod's length and angle follow from this point: the root of 1.0 squared plus 1.3 squared
    // is 1.64, and the tilt from upright is atan(1.3 / 1.0), or 52.4 degrees. Placed at half of
    // tip, the rod reaches from the grip to the tip. Moving the tip means working out both numbers
    // again.
    const Vector3 tip{0.0f, 1.0f, 1.3f};
    // A long thin rod from the grip up and out to the tip.
    Part(*root, "Rod", tw::MeshBuilder::Cylinder(name + "_Rod", 0.015f, 1.64f, 6), rRod, tip * 0.5f,
         {52.4f, 0.0f, 0.0f});
    // Hangs on the root rather than on Repo, which gives the line a start fixed to the rod while
    // MovePoint travels.
    tw::GameObject* tipNode = Node(*root, "Tip", tip);

    tw::GameObject* repo = Node(*root, "Repo", Vector3::Zero());
    // Repo has no offset from the root, so the same coordinates put the float exactly at the rod's
    // tip.
    tw::GameObject* point = Node(*repo, "MovePoint", tip);
    Part(*point, "FloatTop", tw::MeshBuilder::Sphere(name + "_FloatTop", 0.06f, 10, 6),
         {0.85f, 0.12f, 0.1f}, {0.0f, 0.04f, 0.0f});
    Part(*point, "FloatBottom", tw::MeshBuilder::Sphere(name + "_FloatBottom", 0.06f, 10, 6),
         {0.95f, 0.95f, 0.95f}, {0.0f, -0.04f, 0.0f});
    tw::GameObject* line =
        Part(*repo, "Line", tw::MeshBuilder::Box(name + "_Line", {0.006f, 0.006f, 1.0f}),
             {0.92f, 0.92f, 0.9f}, Vector3::Zero());
    auto* stretch = line->AddComponent<HoldItemLine>();
    stretch->From = tw::Ref<tw::Transform>(tipNode->GetTransform());
    stretch->To = tw::Ref<tw::Transform>(point->GetTransform());
    repo->SetActive(false);

    pole->RepoNode = tw::Ref<tw::Transform>(repo->GetTransform());
    pole->MovePoint = tw::Ref<tw::Transform>(point->GetTransform());
    pole->DropStartLocalPosition = tip;
    // About 10 m out in about a second.
    pole->DropStartSpeed = {0.0f, 4.0f, 9.0f};
    pole->DropReductionSpeed = {0.0f, 10.0f, 1.0f};
    pole->MaxDistance = 12.0f;
    pole->RecvSpeed = 10.0f;
    return root;
}

}  // namespace

// Hands over builder functions, not finished objects. Builders that serve several tools are
// wrapped in lambdas that fix their arguments. The name appears twice in such a line, as the
// library key and as the name of the root, which also prefixes meshes and materials; keep the two
// equal.
void ToolTemplates::Register() {
    TemplateLibrary::Register("Hold_Hammer", &Hammer);
    TemplateLibrary::Register("Hold_StoneAxe", [] { return Axe("Hold_StoneAxe", kStone); });
    TemplateLibrary::Register("Hold_IronAxe", [] { return Axe("Hold_IronAxe", kIron); });
    TemplateLibrary::Register("Hold_SteelAxe", [] { return Axe("Hold_SteelAxe", kSteel); });
    TemplateLibrary::Register("Hold_StonePickaxe",
                              [] { return Pickaxe("Hold_StonePickaxe", kStone); });
    TemplateLibrary::Register("Hold_IronPickaxe",
                              [] { return Pickaxe("Hold_IronPickaxe", kIron); });
    TemplateLibrary::Register("Hold_SteelPickaxe",
                              [] { return Pickaxe("Hold_SteelPickaxe", kSteel); });
    TemplateLibrary::Register("Hold_WoodSpear",
                              [] { return Spear("Hold_WoodSpear", kWood, kDarkWood, 1); });
    TemplateLibrary::Register("Hold_IronSpear",
                              [] { return Spear("Hold_IronSpear", kWood, kIron, 1); });
    TemplateLibrary::Register("Hold_BoneSpear",
                              [] { return Spear("Hold_BoneSpear", kWood, kBone, 1); });
    TemplateLibrary::Register("Hold_SteelHarpoon",
                              [] { return Spear("Hold_SteelHarpoon", kDarkWood, kSteel, 3); });
    TemplateLibrary::Register("Hold_Machete", &Machete);
    TemplateLibrary::Register("Hold_Oar", [] { return Oar("Hold_Oar", kWood); });
    TemplateLibrary::Register("Hold_MetalOar", [] { return Oar("Hold_MetalOar", kIron); });
    // The two hooks share one shape and differ in metal colour and reel-in speed, 12 against 16.
    TemplateLibrary::Register(kHook, [] { return Hook(kHook, kHookGrey, 12.0f); });
    TemplateLibrary::Register(kMetalHook, [] { return Hook(kMetalHook, kSteel, 16.0f); });
    TemplateLibrary::Register(kPole, [] { return Pole(kPole, kWood); });
    TemplateLibrary::Register(kGoodPole, [] { return Pole(kGoodPole, kDarkWood); });
}

}  // namespace Game::Tidewend
