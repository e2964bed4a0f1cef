/*
 * Runs whole generations on the flat test island and checks where objects land, how they are
 * changed after placing, which settings are refused and how settings survive JSON. A test edits
 * the setting, calls a generation with scattering on, then counts the children of "Spawn".
 * DoGeneratorSpawn scatters again from the context the last generation left, so it needs one
 * before it. Conditions and setters are shared by pointer between a test and the setting, and
 * several tests edit them between two scatters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/serialize/FieldJson.h"
#include "game/islandgen/IslandDebug.h"
#include "game/islandgen/PrefabInstanceSet/LayerSet.h"
#include "game/islandgen/PrefabInstanceSet/RotationFromAngleRangeSet.h"
#include "game/islandgen/PrefabInstanceSet/ScaleRangeSet.h"
#include "game/islandgen/PrefabSpawnCondition/HightRange.h"
#include "game/islandgen/PrefabSpawnCondition/MinDistance.h"
#include "game/islandgen/PrefabSpawnNum/Density.h"
#include "game/islandgen/PrefabSpawnNum/Range.h"
#include "game/islandgen/SpawnPosition.h"
#include "tests/game/islandgen/IslandTestSupport.h"

namespace Skerrow::WorldGenerator::testing {
namespace {

class IslandScatterTest : public IslandTest {
  protected:
    // One vegetation entry, always drawn.
    void OneVegetationEntry(PrefabSpawn spawn) {
        setting.VegetationSpawns = {std::move(spawn)};
        // With a single candidate, a count of one or two comes to the same: it is taken once.
        setting.Styles[0].VegetationNumMin = 1;
        setting.Styles[0].VegetationNumMax = 2;
    }
    int Scattered() const {
        tw::GameObject* spawn = Child("Spawn");
        // -1 tells a missing "Spawn" child from one that is there but empty, which gives 0.
        return spawn != nullptr ? spawn->GetTransform()->ChildCount() : -1;
    }
};

TEST_F(IslandScatterTest, EveryPointLiesOnTheFlatGround) {
    OneVegetationEntry(Entry(20));
    // Away from the origin, so a point left in the island's own coordinates would miss the bounds
    // below.
    island->GetTransform()->SetPosition({300.0f, 0.0f, -40.0f});
    island->DoGenerator(&setting, 5, true);
    ASSERT_NE(nullptr, Child("Collider"));
    EXPECT_NE(nullptr, Child("Collider")->GetComponent<tw::MeshCollider>());
    EXPECT_EQ(tw::LayerMask::NameToLayer("IslandCollider"), Child("Collider")->GetLayer());
    EXPECT_NE(nullptr, Child("Mesh")->GetComponent<tw::MeshFilter>()->GetSharedMesh());
    ASSERT_EQ(20, Scattered());
    tw::Transform* root = Child("Spawn")->GetTransform();
    for (int i = 0; i < root->ChildCount(); ++i) {
        const tw::Vector3 p = root->GetChild(i)->GetPosition();
        // The ray starts 1000 units up: its hit is as exact as single precision there.
        EXPECT_NEAR(2.0f, p.y, 1e-3f) << i;
        // The island's size is 100, so points keep within 50 of its centre at (300, -40).
        EXPECT_LE(std::hypot(p.x - 300.0f, p.z + 40.0f), 50.0f + 1e-3f) << i;
    }
}

TEST_F(IslandScatterTest, HightRangeAboveTheGroundGivesNone) {
    PrefabSpawn spawn = Entry(20);
    auto above = std::make_shared<PrefabSpawnCondition::HightRange>();
    above->MinHight = 3.0f;
    spawn.SpawnConditions = {above};
    // Copies the entry but not its condition: the setting's copy points to the same `above`, so
    // raising or lowering MinHight afterwards takes effect without setting the entry again.
    OneVegetationEntry(spawn);
    island->DoGenerator(&setting, 5, true);
    EXPECT_EQ(0, Scattered());
    // The inclusive bound at the ground's height keeps every point.
    above->MinHight = 2.0f;
    // Scatters anew without rebuilding the ground.
    island->DoGeneratorSpawn();
    EXPECT_EQ(20, Scattered());
}

TEST_F(IslandScatterTest, ScatteringTwiceFromOneContextPlacesTheSamePoints) {
    PrefabSpawn spawn = Entry(5);
    // The setters take part so that scale and rotation are compared along with the position.
    spawn.InstanceSets = {std::make_shared<PrefabInstanceSet::ScaleRangeSet>(),
                          std::make_shared<PrefabInstanceSet::RotationFromAngleRangeSet>()};
    OneVegetationEntry(spawn);
    island->DoGenerator(&setting, 8, true);
    // Looks "Spawn" and its child up on each call, because the second scatter replaces the objects
    // and an old pointer would not do.
    auto pose = [&](int i) {
        tw::Transform* t = Child("Spawn")->GetTransform()->GetChild(i);
        return std::make_tuple(t->GetPosition().x, t->GetPosition().z, t->GetLocalScale().x,
                               t->GetLocalRotation().y);
    };
    ASSERT_EQ(5, Scattered());
    // The last of the five is compared: it comes after all other draws, so a difference anywhere
    // earlier would show in it. The comparison is exact, with no tolerance.
    auto first = pose(4);
    island->DoGeneratorSpawn();
    ASSERT_EQ(5, Scattered());
    EXPECT_EQ(first, pose(4));
}

TEST_F(IslandScatterTest, AsyncFormPlacesTheSamePointsWithPauses) {
    OneVegetationEntry(Entry(4));
    setting.MineralSpawns = {Entry(3)};
    setting.Styles[0].MineralNumMin = 1;
    setting.Styles[0].MineralNumMax = 2;
    // As a vegetation or mineral entry this would give nine objects, but a chest entry's own count
    // is not used here: one chest is placed.
    setting.TreasureChestSpawns = {Entry(9)};
    island->DoGenerator(&setting, 13, true);
    std::vector<tw::Vector3> sync;
    // This pointer is read again after the second scatter, so the test also relies on "Spawn"
    // being kept and only its children being replaced.
    tw::Transform* root = Child("Spawn")->GetTransform();
    for (int i = 0; i < root->ChildCount(); ++i)
        sync.push_back(root->GetChild(i)->GetPosition());
    ASSERT_EQ(8u, sync.size());  // one chest, three rocks, four trees

    // The coroutine runs up to its first pause inside this call, before any frame.
    island->StartCoroutine(island->DoGeneratorSpawnAsync(0.5f));
    // The first chest is placed at once; each pause is half a second of game time, so the
    // rocks come at 0.5 s and the trees at 1 s.
    EXPECT_EQ(1, root->ChildCount());
    std::vector<int> counts;
    for (int frame = 0; frame < 8; ++frame) {
        clock->Advance(0.25);
        app->Frame();
        counts.push_back(root->ChildCount());
    }
    // Frames are 0.25 s apart. The second reaches 0.5 s and adds three rocks, 1 + 3 = 4; the
    // fourth reaches 1 s and adds four trees, 4 + 4 = 8. The later frames show that nothing more
    // follows.
    EXPECT_EQ((std::vector<int>{1, 4, 4, 8, 8, 8, 8, 8}), counts);
    for (int i = 0; i < root->ChildCount(); ++i)
        EXPECT_EQ(sync[static_cast<size_t>(i)].x, root->GetChild(i)->GetPosition().x) << i;
}

// Each generation that cannot build an island logs one error and makes no child.
struct RefusedCase {
    const char* name;
    // Turns the valid test setting into one that must be refused.
    std::function<void(IslandGeneratorSetting&)> edit;
    // Text looked for in the error log; it holds the offending numbers, so a changed default of
    // the test setting changes it too.
    const char* error;
};

class IslandRefusedTest : public IslandTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(IslandRefusedTest, GeneratesNothing) {
    GetParam().edit(setting);
    // Gives the run something to scatter, so that no children means the refusal stopped the
    // scattering as well as the ground.
    setting.VegetationSpawns = {Entry(3)};
    island->DoGenerator(&setting, 4, true);
    EXPECT_EQ(0, island->GetTransform()->ChildCount());
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error, GetParam().error)) << GetParam().name;
}

// The first case draws an offset of -10 on size 0, hence the size -10 in its message. In the
// second, density 12 means 2 to the power of 12, 4096 vertices per side, twice the limit of 2048.
// In the third the only style has weight 0, so there is nothing to draw.
const RefusedCase kRefused[] = {
    {"SizeBelowOne",
     [](IslandGeneratorSetting& s) {
         s.Styles[0].Size = 0;
         s.Styles[0].SizeOffsetMin = -10;
         s.Styles[0].SizeOffsetMax = -9;
     },
     "Island: island size -10 of 'Flat' is below 1; nothing is generated"},
    {"GridFinerThan2048", [](IslandGeneratorSetting& s) { s.MeshDensity = 12; },
     "Island: a ground grid of 4096 vertices per side (size 100, density 12) is outside "
     "2..2048; nothing is generated"},
    {"NoDrawableStyle", [](IslandGeneratorSetting& s) { s.Styles[0].Probability = 0; },
     "Island: no style of 'Flat' can be drawn; nothing is generated"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IslandRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IslandScatterTest, ForcedStyleKeepsOnlyTheEngineDrawOfTheFirstReset) {
    // A copy with another size and a size range, so that the result tells which style was used and
    // whether its offset was drawn alike.
    IslandGeneratorSetting::Style big = setting.Styles[0];
    big.Size = 160;
    big.SizeOffsetMin = -3;
    big.SizeOffsetMax = 3;
    // May move the vector's elements, so pointers to styles are taken only after this.
    setting.Styles.push_back(big);
    const uint64_t before = tw::Random::DrawCount();
    island->DoGeneratorForceStyle(&setting, 21, 1, false);
    EXPECT_EQ(1u, tw::Random::DrawCount() - before);
    // The reference for a forced style: a context is built from the seed, which draws a style as
    // usual, then reset with the wanted one. The island has to reach the same size and spawn seed
    // by its own route.
    IslandGeneratorContext direct(setting, 21, {0.0f, 0.0f});
    direct.Reset({0.0f, 0.0f}, &setting.Styles[1]);
    ASSERT_EQ(&setting.Styles[1], island->Context()->GetStyle());
    EXPECT_EQ(direct.IslandSize(), island->Context()->IslandSize());
    EXPECT_EQ(direct.SpawnInitializeSeed(), island->Context()->SpawnInitializeSeed());
    EXPECT_EQ(static_cast<float>(direct.IslandSize()), island->Size());
}

TEST_F(IslandScatterTest, ForcedStyleNeedsNoDrawableWeight) {
    // The same weight makes a plain generation refuse the setting; with a forced style the draw
    // does not matter, so no error may be logged.
    setting.Styles[0].Probability = 0;
    island->DoGeneratorForceStyle(&setting, 21, 0, false);
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
    EXPECT_NE(nullptr, Child("Collider"));
}

TEST_F(IslandScatterTest, ForcedIndexOutsideTheStylesKeepsTheDrawnStyle) {
    island->DoGeneratorForceStyle(&setting, 21, 3, false);
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error,
                             "Island: style index 3 is outside the 1 styles of 'Flat'; the drawn "
                             "style is kept"));
    ASSERT_NE(nullptr, island->Context());
    EXPECT_EQ(&setting.Styles[0], island->Context()->GetStyle());
    EXPECT_NE(nullptr, Child("Collider"));
}

TEST_F(IslandScatterTest, EditingTheSettingRegeneratesTheDebugIsland) {
    auto* debug = tw::GameObject::Create("Debug")->AddComponent<IslandDebug>();
    debug->Setting = tw::Ref<IslandGeneratorSetting>(&setting);
    debug->Seed = 3;
    // Registers the debug island with the setting even while AutoRefresh is off; only the
    // generation waits for the flag.
    debug->OnChanged();
    EXPECT_EQ(debug, setting.Gen);
    EXPECT_EQ(nullptr, debug->Context()) << "AutoRefresh is off";
    debug->AutoRefresh = true;
    setting.Styles[0].Size = 80;
    // Reaches the debug island through setting.Gen, which is why OnChanged had to run first.
    setting.OnValuesChanged();
    ASSERT_NE(nullptr, debug->Context());
    EXPECT_EQ(80.0f, debug->Size());
    tw::Object::DestroyImmediate(debug->GetGameObject());
    // The setting outlives the component, so the pointer must be cleared on destruction, or the
    // next edit would call into a dead object.
    EXPECT_EQ(nullptr, setting.Gen);
}

TEST_F(IslandScatterTest, LayerSetInheritsOrForcesOnTheWholeInstance) {
    // A child on the template, to show that the layer reaches below the root of each placed
    // instance.
    tw::GameObject::Create("Leaf", tree->GetTransform());
    PrefabSpawn spawn = Entry(2);
    auto layer = std::make_shared<PrefabInstanceSet::LayerSet>();
    spawn.InstanceSets = {layer};
    OneVegetationEntry(spawn);
    // Must be set before the generation, as the setter's default mode takes the island's layer
    // when an object is placed.
    island->GetGameObject()->SetLayer(tw::LayerMask::NameToLayer("Island"));
    island->DoGenerator(&setting, 2, true);
    tw::Transform* placed = Child("Spawn")->GetTransform()->GetChild(0);
    EXPECT_EQ(tw::LayerMask::NameToLayer("Island"),
              placed->GetChild(0)->GetGameObject()->GetLayer());
    // The entry in the setting holds this same setter, so the next scatter already uses the forced
    // layer.
    layer->Layer = PrefabInstanceSet::LayerSet::ELayer::ForceLayer;
    layer->ForceLayer = "Monster";
    island->DoGeneratorSpawn();
    // Fetched again because the rescatter replaced the instances. The second one is taken, so both
    // of the entry's instances have been looked at across the two halves.
    placed = Child("Spawn")->GetTransform()->GetChild(1);
    EXPECT_EQ(tw::LayerMask::NameToLayer("Monster"), placed->GetGameObject()->GetLayer());
    EXPECT_EQ(tw::LayerMask::NameToLayer("Monster"),
              placed->GetChild(0)->GetGameObject()->GetLayer());
}

TEST_F(IslandScatterTest, SphereReturnsTheCirclePointOverHighEnoughGround) {
    island->DoGenerator(&setting, 2, false);
    const tw::Vector3 center{10.0f, 5.0f, 0.0f};
    const std::vector<std::string> layers{"IslandCollider"};
    const uint64_t before = tw::Random::DrawCount();
    // The ground lies at 2, above the wanted 1.5, so the first point passes and costs one draw.
    // The result keeps the centre's height of 5 and does not drop to the ground.
    const tw::Vector3 p = SpawnPosition::Sphere(center, 6.0f, 1.5f, layers);
    EXPECT_EQ(1u, tw::Random::DrawCount() - before);
    EXPECT_EQ(5.0f, p.y);
    EXPECT_NEAR(6.0f, std::hypot(p.x - center.x, p.z - center.z), 1e-4f);
    // Ground below the wanted height: every test fails, then one more point comes untested.
    const tw::Vector3 q = SpawnPosition::Sphere(center, 6.0f, 2.5f, layers);
    // `before` was read ahead of the first call, whose one draw is taken off again. One draw per
    // point leaves kPhysicCheckMaxNum + 1 tested points and the untested one.
    EXPECT_EQ(uint64_t(SpawnPosition::kPhysicCheckMaxNum) + 2,
              tw::Random::DrawCount() - before - 1);
    EXPECT_NEAR(6.0f, std::hypot(q.x - center.x, q.z - center.z), 1e-4f);
}

TEST_F(IslandScatterTest, MissingSettingDoesNothing) {
    island->DoGenerator(nullptr, 1, true);
    // The call returns before a context is made, so later readers of Context() have to allow for
    // null.
    EXPECT_EQ(nullptr, island->Context());
    EXPECT_EQ(0, island->GetTransform()->ChildCount());
}

TEST_F(IslandScatterTest, PolymorphicMembersKeepTheirClass) {
    PrefabSpawn spawn;
    spawn.Probability = 7;
    auto density = std::make_shared<PrefabSpawnNum::Density>();
    density->DensityBy100 = 5;
    density->NumOffsetMin = 1;
    density->NumOffsetMax = 3;
    spawn.SpawnNum = density;
    auto hight = std::make_shared<PrefabSpawnCondition::HightRange>();
    hight->MinHight = 1.5f;
    spawn.SpawnConditions = {hight, std::make_shared<PrefabSpawnCondition::MinDistance>()};
    auto layer = std::make_shared<PrefabInstanceSet::LayerSet>();
    layer->Layer = PrefabInstanceSet::LayerSet::ELayer::ForceLayer;
    layer->ForceLayer = "Island";
    spawn.InstanceSets = {layer, std::make_shared<PrefabInstanceSet::ScaleRangeSet>(),
                          std::make_shared<PrefabInstanceSet::RotationFromAngleRangeSet>()};
    // Members held by pointer to an interface are written with a "$type" name, from which reading
    // picks the class to create.
    const std::string text = tw::ToJson(spawn);
    EXPECT_NE(std::string::npos,
              text.find("\"$type\":\"Skerrow.WorldGenerator.PrefabSpawnNum.Density\""));
    PrefabSpawn back;
    ASSERT_TRUE(tw::FromJson(back, text));
    EXPECT_NE(nullptr, dynamic_cast<PrefabSpawnNum::Density*>(back.SpawnNum.get()));
    ASSERT_EQ(2u, back.SpawnConditions.size());
    EXPECT_NE(nullptr,
              dynamic_cast<PrefabSpawnCondition::MinDistance*>(back.SpawnConditions[1].get()));
    // Comparing the texts covers each written member at once, including the numbers that are not
    // checked one by one above.
    EXPECT_EQ(text, tw::ToJson(back));
}

TEST_F(IslandScatterTest, ClassOfAnotherInterfaceOrUnknownReadsAsAbsent) {
    // The first class exists but is a condition, not a spawn count; the second name is unknown.
    // Both must end the same way.
    for (const char* type : {"Skerrow.WorldGenerator.PrefabSpawnCondition.HightRange",
                             "Skerrow.WorldGenerator.PrefabSpawnNum.Nothing"}) {
        // Each type has to cause its own error, so those of the round before are dropped.
        log.Clear();
        // Starts with a count set, so a null SpawnNum afterwards proves that the bad value
        // replaced it.
        PrefabSpawn spawn = Entry(3);
        const std::string text = std::string("{\"Probability\":4,\"SpawnNum\":{\"$type\":\"") +
                                 type + "\",\"MinHight\":1}}";
        tw::FromJson(spawn, text);
        // The rest of the object is still read despite the bad member.
        EXPECT_EQ(4, spawn.Probability) << type;
        EXPECT_EQ(nullptr, spawn.SpawnNum) << type;
        EXPECT_GE(log.Count(tw::LogLevel::Error), 1) << type;
    }
}

}  // namespace
}  // namespace Skerrow::WorldGenerator::testing
