/*
 * Builds the island's trees, bush, rocks, ores and crops in code and registers their builders by
 * name. Breakable kinds go through one chain: the shared breakable parts, then loot, shake and
 * label for a standing object, then a collider and visible parts for the kind. Trees also carry an
 * inactive second body, the piece that falls. Crops take a shorter path without a destructible and
 * are picked up instead. A root needs its layer before its parts are added, since each part copies
 * it. Upper limits of loot and health are excluded.
 */
#include "game/objects/IslandObjectTemplates.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterSurface.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/loot/ItemNumRange.h"
#include "game/loot/ItemSpawnNumRange.h"
#include "game/objects/CropsPrefab.h"
#include "game/objects/IslandObjectMeshes.h"
#include "game/objects/IslandObjectPrefab.h"
#include "game/objects/PickHUDComponent.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

using tw::Color;
using tw::Vector3;

// IslandObjectPrefab compares and searches by these same strings: the tag chooses the sound,
// statistic and skill bonus, and the last name finds the pieces.
constexpr const char* kTreeTag = "Tree";
constexpr const char* kMineTag = "Mine";
constexpr const char* kPiecesName = "Destruction";
// Tools hit this layer and the aim label's ray reaches it.
constexpr const char* kObjectLayer = "Island";
// The pick-up finder overlaps this layer; the aim label's ray reaches it too.
constexpr const char* kCropLayer = "FloatingCollect";
constexpr const char* kBreakEffect = "Effect_Hit";

// Item ids of the item table.
constexpr int32_t kWood = 10001;
constexpr int32_t kStone = 10003;
constexpr int32_t kPalmLeaf = 10004;
constexpr int32_t kIronOre = 10013;
constexpr int32_t kGoldOre = 10019;
constexpr int32_t kResin = 10028;
constexpr int32_t kHerb = 10031;
constexpr int32_t kCoconut = 20001;
constexpr int32_t kPotato = 20004;
constexpr int32_t kBerry = 20007;
constexpr int32_t kMushroom = 20008;

// The material asset of that name; the colour when the resource folder lacks it.
tw::Material* Paint(const std::string& rName, Color rColor) {
    return tw::MaterialAsset::Resolve("Materials/" + rName, tw::Shaders::kStandard, rColor);
}

tw::Material* Bark() {
    return Paint("Island_Bark", Color(0.42f, 0.29f, 0.17f));
}

// A visible part under its parent, on the parent's layer so picks and hits find the root.
tw::GameObject* Part(tw::GameObject& rParent, const std::string& rName, tw::Mesh* rMesh,
                     tw::Material* rMaterial, Vector3 rAt, Vector3 rEuler = Vector3::Zero(),
                     Vector3 rScale = Vector3::One()) {
    tw::GameObject* part = tw::GameObject::Create(rName, rParent.GetTransform());
    part->SetLayer(rParent.GetLayer());
    tw::Transform* t = part->GetTransform();
    t->SetLocalPosition(rAt);
    t->SetLocalEulerAngles(rEuler);
    t->SetLocalScale(rScale);
    // Set as shared, so several parts can use one mesh and material, as the five palm blades do.
    // Parts get no collider; the root's collider stands for the whole object.
    part->AddComponent<tw::MeshFilter>()->SetSharedMesh(rMesh);
    part->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(rMaterial);
    return part;
}

struct Loot {
    int32_t Id;
    int32_t Min;
    // Excluded.
    int32_t Max;
};

// Rows are added in the order given. The first one matters, because the statistic and the skill
// bonus use the front of the drawn list.
std::shared_ptr<ItemSpawnNumRange> LootRule(std::initializer_list<Loot> rRows) {
    auto rule = std::make_shared<ItemSpawnNumRange>();
    for (const Loot& row : rRows) {
        ItemNumRange item;
        item.Id = row.Id;
        // A row of wood 2 to 5 draws 2, 3 or 4; a row of resin 0 to 2 may draw none.
        item.NumMin = row.Min;
        item.NumMax = row.Max;
        rule->Items.push_back(item);
    }
    return rule;
}

// A lean one way, a smaller one back, then rest (degrees are ShakeScale times these).
tw::AnimationCurve ShakeCurve() {
    // The first two numbers of a key are its time and value. With scale 4 and length 0.45 the
    // object leans 4 degrees at 0.09 s, 2 degrees back at about 0.25 s and rests at 0.45 s. The
    // last value is 0 so the curve ends at the rest rotation, without a jump.
    tw::AnimationCurve curve;
    curve.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    curve.AddKey({0.2f, 1.0f, 0.0f, 0.0f});
    curve.AddKey({0.55f, -0.5f, 0.0f, 0.0f});
    curve.AddKey({1.0f, 0.0f, 0.0f, 0.0f});
    return curve;
}

// Aimed at, the object shows its name on the island-object label.
void AddLabel(tw::GameObject& rRoot, const char* rDisplayName) {
    auto* hud = rRoot.AddComponent<PickHUDComponent>();
    hud->PickHUDName = PickHUDLabel::kIslandObject;
    hud->Name = rDisplayName;
}

// The breakable parts every tree, bush and rock shares; its death breaks it.
IslandObjectPrefab* Breakable(tw::GameObject& rGo, const char* rTag, const char* rDisplayName,
                              int32_t nMinHealth, int32_t nMaxHealth) {
    rGo.SetLayer(tw::LayerMask::NameToLayer(kObjectLayer));
    rGo.SetTag(rTag);
    auto* destructible = rGo.AddComponent<DestructibleObjectComponent>();
    destructible->TargetDisplayName = rDisplayName;
    // The call goes by name, so the string must match a message answered in the IslandObjectPrefab
    // constructor; the compiler cannot check it.
    destructible->OnDiedEvent.AddCall(&rGo, "DoDestruction");
    auto* object = rGo.AddComponent<IslandObjectPrefab>();
    // The draw excludes nMaxHealth: 3 and 6 give 3, 4 or 5, while 2 and 3 give 2 each time.
    object->MinHealth = nMinHealth;
    object->MaxHealth = nMaxHealth;
    object->DestructionEffectPrefab = kBreakEffect;
    return object;
}

// A standing object: drawn loot, a shake when hit, and its break counted for the statistics.
tw::GameObject* StandingRoot(const char* rName, const char* rTag, const char* rDisplayName,
                             int32_t nMinHealth, int32_t nMaxHealth,
                             std::shared_ptr<ItemSpawnNumRange> rLoot) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    IslandObjectPrefab* object = Breakable(*root, rTag, rDisplayName, nMinHealth, nMaxHealth);
    object->OwnerPair = true;
    object->ItemSpawn = std::move(rLoot);
    object->ShakeCurve = ShakeCurve();
    object->ShakeScale = 4.0f;
    object->ShakeTimeLength = 0.45f;
    // Bound here and not in Breakable, so a falling piece does not shake; its shake length stays 0
    // as well.
    root->GetComponent<DestructibleObjectComponent>()->OnHitEvent.AddCall(root, "DoShake");
    AddLabel(*root, rDisplayName);
    return root;
}

using BodyBuilder = void (*)(tw::GameObject& rParent, const std::string& rName);

// The felled tree: one piece that falls as a whole under "Destruction". It carries the
// tree's items (set when it is made), spills them when broken in turn, and does not count
// the felling a second time.
void AddFallingPiece(tw::GameObject& rRoot, const char* rDisplayName, BodyBuilder rBody,
                     const std::string& rName, Vector3 rBoxSize, Vector3 rBoxCentre) {
    // The root must already have its layer and its IslandObjectPrefab, as StandingRoot leaves it,
    // because both are read here.
    tw::GameObject* pieces = tw::GameObject::Create(kPiecesName, rRoot.GetTransform());
    pieces->SetLayer(rRoot.GetLayer());
    // Hides everything below it while the tree stands. SpawnPieces copies the child out from under
    // it when the tree breaks.
    pieces->SetActive(false);
    tw::GameObject* piece = tw::GameObject::Create("Log", pieces->GetTransform());
    const auto* standing = rRoot.GetComponent<IslandObjectPrefab>();
    IslandObjectPrefab* object =
        Breakable(*piece, kTreeTag, rDisplayName, standing->MinHealth, standing->MaxHealth);
    object->OwnerPair = false;
    // Without a rule, OnSpawn keeps the list that SpawnPieces hands over; with one it would draw
    // new items over it.
    object->ItemSpawn = nullptr;
    // The piece needs its own collider to land and to be hit. Its rigidbody is added by
    // SpawnPieces, once the copy exists.
    auto* box = piece->AddComponent<tw::BoxCollider>();
    box->SetSize(rBoxSize);
    box->SetCenter(rBoxCentre);
    rBody(*piece, rName + "_Log");
}

void PalmBody(tw::GameObject& rParent, const std::string& rName) {
    // The leaves and nuts hang on these two values, as the trunk's top centre is at x = lean, y =
    // height. BuildPalm passes the same 4.4 for the collider, so change both together.
    constexpr float kHeight = 4.4f;
    constexpr float kLean = 0.7f;
    Part(rParent, "Trunk",
         IslandObjectMeshes::Trunk(rName + "_Trunk", 0.24f, 0.13f, kHeight, kLean, 7),
         Paint("Island_PalmBark", Color(0.55f, 0.42f, 0.27f)), Vector3::Zero());
    tw::Mesh* blade = IslandObjectMeshes::Blade(rName + "_Blade", 2.3f, 0.8f, 1.1f);
    tw::Material* green = Paint("Island_PalmLeaf", Color(0.30f, 0.62f, 0.22f));
    // One mesh is turned five times, 72 degrees apart: 12, 84, 156, 228 and 300. Each blade is
    // rooted at the trunk's top and tilted by 28 degrees.
    for (int i = 0; i < 5; ++i)
        Part(rParent, "Blade" + std::to_string(i), blade, green, Vector3(kLean, kHeight, 0.0f),
             Vector3(0.0f, 72.0f * static_cast<float>(i) + 12.0f, 28.0f));
    tw::Mesh* nut = tw::MeshBuilder::Sphere(rName + "_Coconut", 0.14f, 8, 5);
    tw::Material* brown = Paint("Island_Coconut", Color(0.36f, 0.24f, 0.12f));
    // The nuts sit just below the leaf roots, on opposite sides of the trunk's top.
    Part(rParent, "Coconut0", nut, brown, Vector3(kLean + 0.16f, kHeight - 0.15f, 0.1f));
    Part(rParent, "Coconut1", nut, brown, Vector3(kLean - 0.1f, kHeight - 0.18f, -0.14f));
}

// A broadleaf tree: a trunk and a ball crown in the given colour, snow on top when asked.
void BroadleafBody(tw::GameObject& rParent, const std::string& rName, Color rCrown,
                   const char* rCrownMaterial, bool bSnow) {
    // The crown is placed from this height, its centre at 2.6 + 0.8 = 3.4. The collider's height
    // is passed separately by the builders, 4.2 or 4.5, and does not follow a change here.
    constexpr float kTrunk = 2.6f;
    Part(rParent, "Trunk",
         IslandObjectMeshes::Trunk(rName + "_Trunk", 0.26f, 0.17f, kTrunk, 0.0f, 7), Bark(),
         Vector3::Zero());
    tw::Material* leaves = Paint(rCrownMaterial, rCrown);
    Part(rParent, "Crown", tw::MeshBuilder::Sphere(rName + "_Crown", 1.3f, 10, 7), leaves,
         Vector3(0.0f, kTrunk + 0.8f, 0.0f), Vector3::Zero(), Vector3(1.0f, 0.85f, 1.0f));
    Part(rParent, "CrownSide", tw::MeshBuilder::Sphere(rName + "_CrownSide", 0.8f, 8, 6), leaves,
         Vector3(0.7f, kTrunk + 0.5f, 0.35f));
    // Centred at 3.9, half a unit above the crown's centre, and pressed to half its height so that
    // it lies like a cap.
    if (bSnow)
        Part(rParent, "Snow", tw::MeshBuilder::Sphere(rName + "_Snow", 1.2f, 10, 6),
             Paint("Island_Snow", Color(0.94f, 0.96f, 0.98f)), Vector3(0.0f, kTrunk + 1.3f, 0.0f),
             Vector3::Zero(), Vector3(1.0f, 0.5f, 1.0f));
}

// BodyBuilder is a plain function pointer and carries no data, so a wrapper fixes the colour,
// material and snow of each kind. The standing tree and its log are then built by the same
// function.
void GreenTreeBody(tw::GameObject& rParent, const std::string& rName) {
    BroadleafBody(rParent, rName, Color(0.24f, 0.55f, 0.20f), "Island_Leaves", false);
}

void DarkTreeBody(tw::GameObject& rParent, const std::string& rName) {
    BroadleafBody(rParent, rName, Color(0.10f, 0.26f, 0.12f), "Island_LeavesDark", false);
}

void SnowTreeBody(tw::GameObject& rParent, const std::string& rName) {
    BroadleafBody(rParent, rName, Color(0.16f, 0.36f, 0.22f), "Island_LeavesPine", true);
}

// A tree: the trunk takes the hits, the whole tree topples as one piece.
tw::GameObject* BuildTree(const char* rName, const char* rDisplayName, BodyBuilder rBody,
                          std::shared_ptr<ItemSpawnNumRange> rLoot, float fHeight) {
    tw::GameObject* root = StandingRoot(rName, kTreeTag, rDisplayName, 3, 6, std::move(rLoot));
    auto* trunk = root->AddComponent<tw::CapsuleCollider>();
    trunk->SetRadius(0.32f);
    trunk->SetHeight(fHeight);
    // Centred at half its height, so the capsule starts at the ground: 4.4 high is centred at 2.2.
    trunk->SetCenter(Vector3(0.0f, fHeight * 0.5f, 0.0f));
    rBody(*root, rName);
    // The log's box is 1.2 wide, broader than the standing trunk's capsule at 0.64, over the same
    // height.
    AddFallingPiece(*root, rDisplayName, rBody, rName, Vector3(1.2f, fHeight, 1.2f),
                    Vector3(0.0f, fHeight * 0.5f, 0.0f));
    return root;
}

tw::GameObject* BuildPalm() {
    // Draws 2 to 4 wood, 1 or 2 coconuts and 1 to 3 leaves. Wood comes first, so felling counts it
    // and the bonus adds to it.
    return BuildTree(kIslandObjectTemplateNames[0], "棕榈树", &PalmBody,
                     LootRule({{kWood, 2, 5}, {kCoconut, 1, 3}, {kPalmLeaf, 1, 4}}), 4.4f);
}

tw::GameObject* BuildGreenTree() {
    return BuildTree(kIslandObjectTemplateNames[1], "树", &GreenTreeBody,
                     LootRule({{kWood, 3, 6}, {kResin, 0, 2}}), 4.2f);
}

tw::GameObject* BuildDarkTree() {
    return BuildTree(kIslandObjectTemplateNames[2], "黑树", &DarkTreeBody,
                     LootRule({{kWood, 3, 6}, {kMushroom, 0, 2}}), 4.2f);
}

tw::GameObject* BuildSnowTree() {
    // The resin row starts at 1, so this tree gives 1 or 2 where the green tree may give none.
    return BuildTree(kIslandObjectTemplateNames[3], "雪松", &SnowTreeBody,
                     LootRule({{kWood, 3, 6}, {kResin, 1, 3}}), 4.5f);
}

// Low and round: it breaks where it stands, without falling.
tw::GameObject* BuildBush() {
    // The tree tag makes its break play the wood sound, count as felling and qualify for the
    // felling bonus. Having no "Destruction" child, it makes SpawnPieces return false, and the
    // items spill at once.
    tw::GameObject* root = StandingRoot(kIslandObjectTemplateNames[4], kTreeTag, "灌木", 2, 3,
                                        LootRule({{kWood, 1, 3}, {kBerry, 1, 4}}));
    auto* sphere = root->AddComponent<tw::SphereCollider>();
    sphere->SetRadius(0.75f);
    sphere->SetCenter(Vector3(0.0f, 0.5f, 0.0f));
    const std::string name = kIslandObjectTemplateNames[4];
    tw::Mesh* clump = tw::MeshBuilder::Sphere(name + "_Clump", 0.55f, 9, 6);
    tw::Material* leaves = Paint("Island_BushLeaves", Color(0.22f, 0.50f, 0.18f));
    const Vector3 flat(1.0f, 0.75f, 1.0f);
    Part(*root, "Clump0", clump, leaves, Vector3(0.0f, 0.45f, 0.0f), Vector3::Zero(), flat);
    Part(*root, "Clump1", clump, leaves, Vector3(0.45f, 0.35f, 0.2f), Vector3::Zero(), flat * 0.8f);
    Part(*root, "Clump2", clump, leaves, Vector3(-0.35f, 0.35f, -0.3f), Vector3::Zero(),
         flat * 0.75f);
    tw::Mesh* berry = tw::MeshBuilder::Sphere(name + "_Berry", 0.07f, 6, 4);
    tw::Material* red = Paint("Island_Berry", Color(0.78f, 0.12f, 0.20f));
    const Vector3 berries[] = {{0.3f, 0.7f, 0.35f}, {-0.4f, 0.55f, 0.1f}, {0.1f, 0.8f, -0.35f}};
    for (int i = 0; i < 3; ++i)
        Part(*root, "Berry" + std::to_string(i), berry, red, berries[i]);
    return root;
}

// A rock with no pieces: broken, it spills its items once, over its box.
tw::GameObject* RockRoot(const char* rName, const char* rDisplayName, int32_t nMinHealth,
                         int32_t nMaxHealth, std::shared_ptr<ItemSpawnNumRange> rLoot,
                         float fRadius, float fHeight, uint32_t nSeed, tw::Material* rStone) {
    // The mine tag makes its break play the stone sound and count as mining.
    tw::GameObject* root =
        StandingRoot(rName, kMineTag, rDisplayName, nMinHealth, nMaxHealth, std::move(rLoot));
    auto* box = root->AddComponent<tw::BoxCollider>();
    // Slightly narrower than the stone's nominal width: a radius of 1 gives 1.9, not 2. The box
    // starts at the ground.
    box->SetSize(Vector3(fRadius * 1.9f, fHeight, fRadius * 1.9f));
    box->SetCenter(Vector3(0.0f, fHeight * 0.5f, 0.0f));
    Part(*root, "Stone",
         IslandObjectMeshes::Rock(std::string(rName) + "_Stone", fRadius, fHeight, nSeed), rStone,
         Vector3::Zero());
    return root;
}

tw::Material* GreyStone() {
    return Paint("Island_Stone", Color(0.52f, 0.52f, 0.54f));
}

tw::GameObject* BuildRock() {
    // Seeds 7 and 8 give the stone and its pebble different lumps, the same ones each time they
    // are built.
    tw::GameObject* root = RockRoot(kIslandObjectTemplateNames[5], "石头", 4, 6,
                                    LootRule({{kStone, 2, 5}}), 1.0f, 1.3f, 7u, GreyStone());
    // For looks alone: it has no collider, and its centre lies on the edge of the rock's box, at x
    // = 0.95.
    Part(*root, "Pebble",
         IslandObjectMeshes::Rock(std::string(kIslandObjectTemplateNames[5]) + "_Pebble", 0.45f,
                                  0.5f, 8u),
         GreyStone(), Vector3(0.95f, 0.0f, 0.4f));
    return root;
}

tw::GameObject* BuildFlatRock() {
    // Wider and lower than the plain rock, with the box following: 1.3 times 1.9 is 2.47 wide, and
    // 0.7 high.
    return RockRoot(kIslandObjectTemplateNames[6], "石板", 3, 5, LootRule({{kStone, 1, 4}}), 1.3f,
                    0.7f, 19u, Paint("Island_StoneLight", Color(0.62f, 0.61f, 0.60f)));
}

// Ore rocks: darker stone studded with flecks of the ore's colour; the ore comes first so
// the mining statistic and the skill bonus name it.
tw::GameObject* BuildOre(const char* rName, const char* rDisplayName, int32_t nMinHealth,
                         int32_t nMaxHealth, std::shared_ptr<ItemSpawnNumRange> rLoot,
                         uint32_t nSeed, tw::Material* rFleck) {
    constexpr float kRadius = 0.95f;
    constexpr float kHeight = 1.2f;
    tw::GameObject* root =
        RockRoot(rName, rDisplayName, nMinHealth, nMaxHealth, std::move(rLoot), kRadius, kHeight,
                 nSeed, Paint("Island_StoneDark", Color(0.36f, 0.35f, 0.36f)));
    tw::Mesh* fleck =
        tw::MeshBuilder::Box(std::string(rName) + "_Fleck", Vector3(0.3f, 0.2f, 0.3f));
    // On the rock's widest band and near its top, half sunk into the surface.
    const Vector3 spots[] = {{0.62f, 0.45f, -0.5f},  {-0.65f, 0.6f, 0.45f}, {0.1f, 0.55f, -0.8f},
                             {-0.25f, 0.35f, 0.78f}, {0.3f, 0.95f, 0.25f},  {-0.58f, 0.3f, -0.58f}};
    // Turns each fleck differently, so the shared box does not look repeated: fleck 2 gets 34, 62
    // and 11 degrees. The spots are fixed numbers made for the radius and height above and must be
    // moved if those change.
    for (int i = 0; i < 6; ++i)
        Part(*root, "Fleck" + std::to_string(i), fleck, rFleck, spots[i],
             Vector3(17.0f * static_cast<float>(i), 31.0f * static_cast<float>(i), 11.0f));
    return root;
}

tw::GameObject* BuildIronOre() {
    return BuildOre(kIslandObjectTemplateNames[7], "铁矿", 6, 8,
                    LootRule({{kIronOre, 1, 3}, {kStone, 1, 3}}), 23u,
                    Paint("Island_Rust", Color(0.66f, 0.32f, 0.14f)));
}

tw::GameObject* BuildGoldOre() {
    // Health is 8 or 9, and the range 1 to 2 gives exactly one gold ore before any skill bonus.
    return BuildOre(kIslandObjectTemplateNames[8], "金矿", 8, 10,
                    LootRule({{kGoldOre, 1, 2}, {kStone, 1, 3}}), 31u,
                    Paint("Island_Gold", Color(0.96f, 0.78f, 0.22f)));
}

// A tuft of upright blades, picked by hand; never pooled, so a picked one is destroyed.
tw::GameObject* CropRoot(const char* rName, const char* rDisplayName,
                         std::shared_ptr<ItemSpawnNumRange> rLoot, tw::Material* rGreen,
                         int nBlades) {
    // No tag or destructible is added, so the felling and mining rules do not apply to a crop.
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    root->SetLayer(tw::LayerMask::NameToLayer(kCropLayer));
    AddLabel(*root, rDisplayName);
    auto* crop = root->AddComponent<CropsPrefab>();
    crop->AllowFromPool = false;
    crop->ItemSpawn = std::move(rLoot);
    // The blades have no colliders, so this box is what the pick-up finder can overlap; it spans
    // from the ground to 0.5.
    auto* box = root->AddComponent<tw::BoxCollider>();
    box->SetSize(Vector3(0.6f, 0.5f, 0.6f));
    box->SetCenter(Vector3(0.0f, 0.25f, 0.0f));
    tw::Mesh* blade = IslandObjectMeshes::Blade(std::string(rName) + "_Blade", 0.7f, 0.16f, 0.12f);
    // The blades share the full circle: 6 stand 60 degrees apart, 8 stand 45 apart. The remainder
    // of i by 3 varies the tilt through 62, 66 and 70 degrees, so the tuft looks uneven.
    for (int i = 0; i < nBlades; ++i)
        Part(*root, "Blade" + std::to_string(i), blade, rGreen, Vector3::Zero(),
             Vector3(0.0f, 360.0f / static_cast<float>(nBlades) * static_cast<float>(i),
                     62.0f + 4.0f * static_cast<float>(i % 3)));
    return root;
}

// Round bits at the foot of a tuft (tubers, berries).
void AddNubs(tw::GameObject& rRoot, const std::string& rName, float fRadius, float fHeight,
             tw::Material* rMaterial) {
    // The height passed in decides the look: 0.04 keeps potatoes at the ground, 0.3 lifts berries
    // among the blades.
    tw::Mesh* nub = tw::MeshBuilder::Sphere(rName + "_Nub", fRadius, 7, 5);
    const Vector3 spots[] = {
        {0.14f, fHeight, 0.05f}, {-0.1f, fHeight, 0.12f}, {0.0f, fHeight, -0.15f}};
    for (int i = 0; i < 3; ++i)
        Part(rRoot, "Nub" + std::to_string(i), nub, rMaterial, spots[i]);
}

tw::GameObject* BuildPotato() {
    const char* name = kIslandCropTemplateNames[0];
    tw::GameObject* root = CropRoot(name, "土豆", LootRule({{kPotato, 1, 3}}),
                                    Paint("Island_CropLeaf", Color(0.32f, 0.58f, 0.20f)), 6);
    AddNubs(*root, name, 0.09f, 0.04f, Paint("Island_Potato", Color(0.62f, 0.46f, 0.28f)));
    return root;
}

tw::GameObject* BuildHerb() {
    return CropRoot(kIslandCropTemplateNames[1], "草药", LootRule({{kHerb, 1, 3}}),
                    Paint("Island_Herb", Color(0.45f, 0.72f, 0.30f)), 8);
}

tw::GameObject* BuildBerryTuft() {
    const char* name = kIslandCropTemplateNames[2];
    tw::GameObject* root = CropRoot(name, "浆果", LootRule({{kBerry, 2, 5}}),
                                    Paint("Island_CropLeaf", Color(0.32f, 0.58f, 0.20f)), 5);
    AddNubs(*root, name, 0.06f, 0.3f, Paint("Island_Berry", Color(0.78f, 0.12f, 0.20f)));
    return root;
}

}  // namespace

void RegisterIslandObjectTemplates() {
    // Position is the link: builder i is registered under name i, and each builder uses its own
    // fixed index to name its root. The asserts compare lengths alone, so swapping two entries
    // would compile and register both under the wrong name.
    constexpr TemplateLibrary::Builder kObjects[] = {
        &BuildPalm, &BuildGreenTree, &BuildDarkTree, &BuildSnowTree, &BuildBush,
        &BuildRock, &BuildFlatRock,  &BuildIronOre,  &BuildGoldOre,
    };
    static_assert(std::size(kObjects) == kIslandObjectTemplateNames.size());
    constexpr TemplateLibrary::Builder kCrops[] = {&BuildPotato, &BuildHerb, &BuildBerryTuft};
    static_assert(std::size(kCrops) == kIslandCropTemplateNames.size());
    for (size_t i = 0; i < kIslandObjectTemplateNames.size(); ++i) {
        // A name already present keeps its builder, so an earlier registration wins and a second
        // call changes nothing.
        if (!TemplateLibrary::Contains(kIslandObjectTemplateNames[i]))
            TemplateLibrary::Register(kIslandObjectTemplateNames[i], kObjects[i]);
    }
    for (size_t i = 0; i < kIslandCropTemplateNames.size(); ++i) {
        if (!TemplateLibrary::Contains(kIslandCropTemplateNames[i]))
            TemplateLibrary::Register(kIslandCropTemplateNames[i], kCrops[i]);
    }
}

}  // namespace Game::Tidewend
