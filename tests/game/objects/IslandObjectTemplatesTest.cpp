/*
 * Checks the code-built island templates against the rules the game relies on: layers, tags,
 * colliders, bound events, loot ids and mesh shapes. Some tests read the registered template
 * directly, while others use Place to copy it under the island, spawn it and break it with
 * scripted draws. Loot ids are compared with the item table on disk, and the layers with the
 * authored game setting, so both assets must be present in the source tree. The mesh tests call
 * the shape builders directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/loot/ItemSpawnNumRange.h"
#include "game/objects/CropsPrefab.h"
#include "game/objects/IslandObjectMeshes.h"
#include "game/objects/IslandObjectPrefab.h"
#include "game/objects/IslandObjectTemplates.h"
#include "tests/game/objects/ObjectsTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

// The ids of the item table's first column.
std::set<int32_t> ItemTableIds() {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/resources/Tables/ItemTable.csv");
    std::set<int32_t> ids;
    std::string line;
    // The first line holds the column headings and is dropped.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // Lines that do not start with a digit are passed over, as stoi would throw on text. It
        // stops at the first character that is no digit, so a row starting "10001," gives 10001.
        // The cast keeps isdigit defined for bytes above 127.
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            ids.insert(std::stoi(line));
    }
    return ids;
}

// Exactly one call is required, so a second binding, which would shake or break the object twice,
// fails as well.
bool BoundTo(const tw::InspectorEvent& rEvent, const tw::GameObject* rTarget,
             const std::string& rMethod) {
    return rEvent.Calls.size() == 1 && rEvent.Calls[0].Target.Get() == rTarget &&
           rEvent.Calls[0].Method == rMethod;
}

// Every object below the root, the root first.
void Collect(tw::Transform* rTransform, std::vector<tw::GameObject*>& rOut) {
    rOut.push_back(rTransform->GetGameObject());
    for (int i = 0; i < rTransform->ChildCount(); ++i)
        Collect(rTransform->GetChild(i), rOut);
}

// What a template should be: its tag, whether it falls as a piece, and the id of the first item in
// its loot.
struct ObjectCase {
    const char* Name;
    const char* Tag;
    // Whether it topples as one piece instead of spilling where it stands.
    bool Falls;
    int32_t FirstItem;
};

void PrintTo(const ObjectCase& rCase, std::ostream* pOut) {
    *pOut << rCase.Name;
}

// Trees and the bush start with 10001. The plain rocks start with 10003 and the two ores each with
// an id of their own, which is also the id their statistic reports.
const ObjectCase kObjects[] = {
    {"IslandPalm", "Tree", true, 10001},      {"IslandTree", "Tree", true, 10001},
    {"IslandTreeDark", "Tree", true, 10001},  {"IslandTreeSnow", "Tree", true, 10001},
    {"IslandBush", "Tree", false, 10001},     {"IslandRock", "Mine", false, 10003},
    {"IslandRockFlat", "Mine", false, 10003}, {"IslandOreIron", "Mine", false, 10013},
    {"IslandOreGold", "Mine", false, 10019},
};

class IslandObjectTemplatesTest : public ObjectsTest {
  protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        island = tw::GameObject::Create("Island");
        world.Island = island->GetTransform();
        // Statistics share the world's log, so a felling counted twice would show up as a second
        // entry.
        events.OnStatFelling += Skerrow::Delegate<void(int32_t)>(
            [this](int32_t nId) { world.Log.push_back(tw::Format("felling {0}", nId)); });
        events.OnStatMining += Skerrow::Delegate<void(int32_t)>(
            [this](int32_t nId) { world.Log.push_back(tw::Format("mining {0}", nId)); });
    }

    // A placed copy of the template under the island, spawned.
    tw::GameObject* Place(const std::string& rName) {
        tw::GameObject* original = TemplateLibrary::Get(rName);
        // A name without a template gives null, which the caller can report instead of crashing on
        // the copy.
        if (original == nullptr)
            return nullptr;
        tw::GameObject* copy = tw::Instantiate(original, island->GetTransform());
        copy->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
        // The spawn is called through the common base class, so the same helper serves island
        // objects and crops.
        copy->GetComponent<Skerrow::GameObjectPrefab>()->OnSpawn();
        return copy;
    }

    tw::GameObject* island = nullptr;
};

TEST_F(IslandObjectTemplatesTest, EveryTemplateIsRegisteredAndShowsOnlyMeshesOfItsOwn) {
    std::vector<const char*> names(kIslandObjectTemplateNames.begin(),
                                   kIslandObjectTemplateNames.end());
    names.insert(names.end(), kIslandCropTemplateNames.begin(), kIslandCropTemplateNames.end());
    for (const char* name : names) {
        tw::GameObject* root = TemplateLibrary::Get(name);
        ASSERT_NE(root, nullptr) << name;
        std::vector<tw::GameObject*> all;
        // The whole tree is gathered because meshes sit on children as well as on the root.
        Collect(root->GetTransform(), all);
        int drawn = 0;
        for (tw::GameObject* go : all) {
            // A child on another layer would be missed by rays and tools that filter by the root's
            // layer.
            EXPECT_EQ(go->GetLayer(), root->GetLayer()) << name << "/" << go->GetName();
            const auto* filter = go->GetComponent<tw::MeshFilter>();
            // Grouping objects without a mesh are allowed; the count below makes sure that at
            // least one object is drawn.
            if (filter == nullptr)
                continue;
            ASSERT_NE(filter->GetSharedMesh(), nullptr) << name << "/" << go->GetName();
            EXPECT_GT(filter->GetSharedMesh()->TriangleCount(), 0) << name;
            EXPECT_NE(go->GetComponent<tw::MeshRenderer>()->GetSharedMaterial(), nullptr) << name;
            ++drawn;
        }
        EXPECT_GE(drawn, 1) << name;
        EXPECT_NE(root->GetComponent<tw::Collider>(), nullptr)
            << name << ": hits and picks need it";
    }
}

TEST_F(IslandObjectTemplatesTest, TheLayersAreOnesTheAimRayAndTheToolsOrPickUpReach) {
    // The resource root is shared by the process, so it is kept and put back once the authored
    // setting has been read.
    const std::string oldRoot = tw::Resources::Root();
    tw::Resources::Clear();
    tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    auto* authored = tw::Resources::Load<GameSetting>("GameSetting");
    ASSERT_NE(authored, nullptr);
    // The mask is copied out as a number before Clear, so nothing below depends on the loaded
    // setting staying alive.
    const int aimMask = authored->PlayerPickHUDMask();
    tw::Resources::Clear();
    tw::Resources::SetRoot(oldRoot);
    const int island = tw::LayerMask::NameToLayer("Island");
    const int collect = tw::LayerMask::NameToLayer("FloatingCollect");
    for (const char* name : kIslandObjectTemplateNames) {
        const int layer = TemplateLibrary::Get(name)->GetLayer();
        EXPECT_EQ(layer, island) << name << ": the tools' hit layer";
        // A mask holds one bit for each layer: layer 3 is tested with 1 << 3 = 8.
        EXPECT_NE(aimMask & (1 << layer), 0) << name;
    }
    // Crops sit on a different layer from the objects, but the aim mask has to include both.
    for (const char* name : kIslandCropTemplateNames) {
        const int layer = TemplateLibrary::Get(name)->GetLayer();
        EXPECT_EQ(layer, collect) << name << ": the pick-up finder's layer";
        EXPECT_NE(aimMask & (1 << layer), 0) << name;
    }
}

class IslandObjectCaseTest : public IslandObjectTemplatesTest,
                             public ::testing::WithParamInterface<ObjectCase> {};

// The template itself is examined without being spawned, so the checks are about its settings and
// not about drawn values.
TEST_P(IslandObjectCaseTest, TagLootAndBoundEventsAreThoseOfItsKind) {
    const ObjectCase& c = GetParam();
    tw::GameObject* root = TemplateLibrary::Get(c.Name);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTag(), c.Tag);
    auto* object = root->GetComponent<IslandObjectPrefab>();
    auto* destructible = root->GetComponent<DestructibleObjectComponent>();
    ASSERT_NE(object, nullptr);
    ASSERT_NE(destructible, nullptr);
    EXPECT_FALSE(destructible->TargetDisplayName.empty());
    EXPECT_TRUE(object->OwnerPair) << "the standing object counts for the statistics";
    EXPECT_LT(object->MinHealth, object->MaxHealth) << "the maximum is excluded";
    // Both events have to target the template's own root, which is what lets a copy be bound to
    // itself.
    EXPECT_TRUE(BoundTo(destructible->OnHitEvent, root, "DoShake"));
    EXPECT_TRUE(BoundTo(destructible->OnDiedEvent, root, "DoDestruction"));
    EXPECT_GT(object->ShakeTimeLength, 0.0f);
    // A shake needs a length above 0 and a curve; a single key would be a constant without any
    // swing.
    EXPECT_GT(object->ShakeCurve.Keys().size(), 1u);

    // The rule is held through a base pointer, and the cast also proves that it is of the kind
    // with a count range.
    auto* rule = dynamic_cast<ItemSpawnNumRange*>(object->ItemSpawn.get());
    ASSERT_NE(rule, nullptr);
    ASSERT_FALSE(rule->Items.empty());
    EXPECT_EQ(rule->Items.front().Id, c.FirstItem) << "names the statistic and the bonus";
    const std::set<int32_t> ids = ItemTableIds();
    for (const ItemNumRange& row : rule->Items) {
        EXPECT_TRUE(ids.count(row.Id) == 1) << row.Id << " is not in the item table";
        // The upper count is excluded, so equal bounds would leave no value to draw. A range of 1
        // to 2 always gives 1.
        EXPECT_LT(row.NumMin, row.NumMax) << row.Id;
    }
    EXPECT_GE(rule->Items.front().NumMin, 1) << "never breaks for nothing";

    // The child's name decides how the object breaks: with it the tree falls, without it the loot
    // is spilled on the spot.
    tw::Transform* pieces = root->GetTransform()->Find("Destruction");
    if (!c.Falls) {
        EXPECT_EQ(pieces, nullptr) << "spills its list once, where it stands";
        return;
    }
    ASSERT_NE(pieces, nullptr);
    EXPECT_FALSE(pieces->GetGameObject()->ActiveSelf()) << "hidden until the tree falls";
    // Each piece carries the whole list, so two pieces would double the loot.
    ASSERT_EQ(pieces->ChildCount(), 1) << "one piece, so its loot comes once";
    tw::GameObject* log = pieces->GetChild(0)->GetGameObject();
    EXPECT_EQ(log->GetTag(), "Tree");
    EXPECT_EQ(log->GetLayer(), root->GetLayer());
    auto* logObject = log->GetComponent<IslandObjectPrefab>();
    auto* logHealth = log->GetComponent<DestructibleObjectComponent>();
    ASSERT_NE(logObject, nullptr);
    ASSERT_NE(logHealth, nullptr);
    // The log is tagged Tree as well, so with OwnerPair set, breaking it would count a second
    // felling.
    EXPECT_FALSE(logObject->OwnerPair) << "the felling counts once";
    // A rule of its own could replace the list handed over by the tree when the log is spawned.
    EXPECT_EQ(logObject->ItemSpawn, nullptr) << "it carries the tree's list";
    EXPECT_TRUE(BoundTo(logHealth->OnDiedEvent, log, "DoDestruction"));
    // The log must be hit again to give up its items, and its collider also makes the spill use
    // its bounds.
    EXPECT_NE(log->GetComponent<tw::Collider>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Templates, IslandObjectCaseTest, ::testing::ValuesIn(kObjects),
                         [](const auto& rInfo) { return std::string(rInfo.param.Name); });

TEST_F(IslandObjectTemplatesTest, AFelledPalmTopplesAsOneLogThatSpillsTheWholeListOnce) {
    // Scripted draws of 0: the minimum health and each row's minimum count.
    tw::GameObject* palm = Place("IslandPalm");
    ASSERT_NE(palm, nullptr);
    auto* tree = palm->GetComponent<IslandObjectPrefab>();
    // The palm's three rows at their lowest counts give 2, 1 and 1. The same string is expected
    // from the log later, which shows that the list was handed over whole.
    EXPECT_EQ(ObjectsWorld::Items(tree->ItemList), "10001x2 20001x1 10004x1 ");
    auto* health = palm->GetComponent<DestructibleObjectComponent>();
    const tw::Ref<tw::GameObject> palmHandle(palm);
    // Time must be past 0 before the hit, since the check on the shake time asks for a value above
    // 0.
    Frame(0.25);
    health->OnAttackHit(*health, int32_t{1});
    EXPECT_GT(tree->ShakeTime(), 0.0f) << "a hit shakes it";
    // This is more than the palm can have left, so the death event breaks it.
    health->OnAttackHit(*health, int32_t{100});
    Frame(0.0);
    EXPECT_EQ(palmHandle.Get(), nullptr);
    EXPECT_EQ(world.Log, (std::vector<std::string>{"felling 10001", "effect Effect_Hit at 1"}))
        << "no spill yet: the log carries the items";

    std::vector<IslandObjectPrefab*> logs;
    // The palm is already gone after the frame above, so what remains under the island with this
    // component is the log.
    for (int i = 0; i < island->GetTransform()->ChildCount(); ++i) {
        if (auto* piece = island->GetTransform()->GetChild(i)->GetComponent<IslandObjectPrefab>())
            logs.push_back(piece);
    }
    ASSERT_EQ(logs.size(), 1u);
    IslandObjectPrefab* log = logs.front();
    // The piece was inactive inside the template and has to be switched on when it is set free.
    EXPECT_TRUE(log->GetGameObject()->ActiveSelf());
    EXPECT_NE(log->Body(), nullptr) << "it falls";
    EXPECT_EQ(ObjectsWorld::Items(log->ItemList), "10001x2 20001x1 10004x1 ");

    // Clearing the log leaves just the second break to compare, so a repeated felling entry cannot
    // hide among the earlier ones.
    world.Log.clear();
    auto* logHealth = log->GetComponent<DestructibleObjectComponent>();
    logHealth->OnAttackHit(*logHealth, int32_t{100});
    Frame(0.0);
    EXPECT_EQ(world.Log, (std::vector<std::string>{"spill bounds 10001x2 20001x1 10004x1 ",
                                                   "effect Effect_Hit at 1"}))
        << "spilled once, the felling not counted again";
}

// The ore has no piece to leave behind, so one break gives the statistic, the spill and the effect
// in that order.
TEST_F(IslandObjectTemplatesTest, ABrokenOreRockCountsItsOreAndSpillsOnce) {
    tw::GameObject* ore = Place("IslandOreIron");
    ASSERT_NE(ore, nullptr);
    auto* health = ore->GetComponent<DestructibleObjectComponent>();
    // With a draw of 0 the health is the template's minimum, 6.
    EXPECT_EQ(health->GetHealth(), 6);
    health->OnAttackHit(*health, int32_t{100});
    Frame(0.0);
    // The ore itself comes first and names the statistic; plain stone, 10003, is the second row.
    EXPECT_EQ(world.Log, (std::vector<std::string>{"mining 10013", "spill bounds 10013x1 10003x1 ",
                                                   "effect Effect_Hit at 1"}));
}

TEST_F(IslandObjectTemplatesTest, CropsAreNeverPooledAndDrawTheirItemsFromTheTable) {
    const std::set<int32_t> ids = ItemTableIds();
    for (const char* name : kIslandCropTemplateNames) {
        tw::GameObject* root = TemplateLibrary::Get(name);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->GetComponent<IslandObjectPrefab>(), nullptr) << name;
        auto* crop = root->GetComponent<CropsPrefab>();
        ASSERT_NE(crop, nullptr) << name;
        EXPECT_FALSE(crop->AllowFromPool) << name;
        // The flag and the question the pool asks are both checked, since the second is what
        // decides where a picked crop goes.
        EXPECT_FALSE(crop->AllocFromPool()) << name << ": a picked crop is destroyed";
        // The template holds the rule; the list is drawn when the placed copy is spawned.
        tw::GameObject* placed = Place(name);
        const auto& items = placed->GetComponent<CropsPrefab>()->ItemList;
        ASSERT_EQ(items.size(), 1u) << name;
        EXPECT_TRUE(ids.count(items.front().Id) == 1) << name;
        EXPECT_GE(items.front().Count, 1) << name;
    }
}

TEST_F(IslandObjectTemplatesTest, ThePalmHasFiveGreenBladesOnATaperedTrunk) {
    tw::GameObject* palm = TemplateLibrary::Get("IslandPalm");
    ASSERT_NE(palm, nullptr);
    int blades = 0;
    for (int i = 0; i < palm->GetTransform()->ChildCount(); ++i) {
        tw::GameObject* part = palm->GetTransform()->GetChild(i)->GetGameObject();
        // Searching backwards from position 0 can match nowhere but at the start, so this is a
        // test for the prefix.
        if (part->GetName().rfind("Blade", 0) != 0)
            continue;
        ++blades;
        const tw::Color colour =
            part->GetComponent<tw::MeshRenderer>()->GetSharedMaterial()->GetMainColor();
        // A margin of 0.15 over both other channels makes sure that the blade is clearly green and
        // not merely greenish.
        EXPECT_GT(colour.g, colour.r + 0.15f);
        EXPECT_GT(colour.g, colour.b + 0.15f);
    }
    EXPECT_EQ(blades, 5);
    tw::Transform* trunk = palm->GetTransform()->Find("Trunk");
    ASSERT_NE(trunk, nullptr);
    const tw::Mesh* mesh = trunk->GetGameObject()->GetComponent<tw::MeshFilter>()->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    // Widest spread across the axis near the base and near the top.
    float bottom = 0.0f;
    float top = 0.0f;
    const float height = mesh->GetBounds().Max().y;
    for (const Vector3& p : mesh->GetVertices()) {
        // The trunk bends along x with the square of the height: 0 at the base, 0.175 halfway and
        // 0.7 at the top. Taking this away measures the radius from the bent axis; without it the
        // top would seem far wider than it is.
        const float lean = 0.7f * (p.y / height) * (p.y / height);
        const float r = std::hypot(p.x - lean, p.z);
        // Only vertices within 0.01 of either end are measured, so rings in between do not blur
        // the two radii.
        if (p.y < 0.01f)
            bottom = std::max(bottom, r);
        else if (p.y > height - 0.01f)
            top = std::max(top, r);
    }
    // The base must be more than half as wide again as the top. A missing base ring leaves its
    // radius at 0 and fails here.
    EXPECT_GT(bottom, 1.5f * top);
}

// One mesh builder call, and whether its result encloses a volume.
struct MeshCase {
    const char* Name;
    // A plain function pointer is enough, because the lambdas below capture nothing. The mesh is
    // built when the test runs, not when the table is set up.
    tw::Mesh* (*Make)();
    // A point inside the solid every face turns away from; none for a blade.
    bool Closed;
    Vector3 Inside;
};

void PrintTo(const MeshCase& rCase, std::ostream* pOut) {
    *pOut << rCase.Name;
}

// Each inner point lies on the vertical axis between base and top. The blade has no inside, so its
// point is left at zero and not used.
const MeshCase kMeshes[] = {
    {"Trunk",
     [] { return IslandObjectMeshes::Trunk("T", 0.3f, 0.2f, 3.0f, 0.0f, 7); },
     true,
     {0.0f, 1.5f, 0.0f}},
    {"Rock",
     [] { return IslandObjectMeshes::Rock("R", 1.0f, 1.2f, 7u); },
     true,
     {0.0f, 0.4f, 0.0f}},
    {"Blade", [] { return IslandObjectMeshes::Blade("B", 2.0f, 0.5f, 0.8f); }, false, {}},
};

class IslandObjectMeshTest : public ObjectsTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(IslandObjectMeshTest, FacesAreFlatAndTurnedOutwardsOrDoubleSided) {
    const MeshCase& c = GetParam();
    tw::Mesh* mesh = c.Make();
    ASSERT_NE(mesh, nullptr);
    const auto& positions = mesh->GetVertices();
    const auto& normals = mesh->GetNormals();
    const auto& indices = mesh->GetTriangles();
    // Three indices make a face; a remainder would let the loop below read past the end.
    ASSERT_EQ(indices.size() % 3, 0u);
    int up = 0;
    int down = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vector3 a = positions[indices[i]];
        // The mean of the three corners lies on the face and serves as the point the outward
        // direction is measured to.
        const Vector3 centre =
            (a + positions[indices[i + 1]] + positions[indices[i + 2]]) * (1.0f / 3.0f);
        const Vector3 n = normals[indices[i]];
        ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-4f) << c.Name << " face " << i / 3;
        // A flat face has the same normal at its corners; a smoothed one would differ between the
        // first and the last.
        EXPECT_EQ(n, normals[indices[i + 2]]) << "flat shaded";
        // A normal that points away from the inner point gives a positive product; a face wound
        // the wrong way gives a negative one. Blade faces are sorted into up and down instead.
        if (c.Closed)
            EXPECT_GT(Vector3::Dot(n, centre - c.Inside), 0.0f) << c.Name << " face " << i / 3;
        else
            (n.y > 0.0f ? up : down) += 1;
    }
    // For closed shapes both counts stay 0. For the blade, each upward face needs a downward one,
    // or it would vanish when seen from below.
    EXPECT_EQ(up, down) << "each blade face has its back";
}

INSTANTIATE_TEST_SUITE_P(Shapes, IslandObjectMeshTest, ::testing::ValuesIn(kMeshes),
                         [](const auto& rInfo) { return std::string(rInfo.param.Name); });

TEST_F(IslandObjectTemplatesTest, RockShapesFollowTheirSeedAndBadSizesMakeNothing) {
    // A new rock is built on each call, so equal results come from the seed and not from a shared
    // mesh.
    const auto vertices = [](uint32_t nSeed) {
        return IslandObjectMeshes::Rock("R", 1.0f, 1.0f, nSeed)->GetVertices();
    };
    EXPECT_EQ(vertices(7u), vertices(7u));
    // A neighbouring seed must already give another shape.
    EXPECT_NE(vertices(7u), vertices(8u));
    // Zero, negative and not-a-number sizes each give null, so a caller has to test the result
    // before using it. A NaN fails every ordinary comparison, so a check written as size <= 0
    // would let it through.
    EXPECT_EQ(IslandObjectMeshes::Rock("R", 0.0f, 1.0f, 1u), nullptr);
    EXPECT_EQ(IslandObjectMeshes::Trunk("T", 0.3f, -1.0f, 1.0f, 0.0f, 5), nullptr);
    EXPECT_EQ(IslandObjectMeshes::Blade("B", NAN, 1.0f, 0.0f), nullptr);
}

}  // namespace
}  // namespace Game::Tidewend::Testing
