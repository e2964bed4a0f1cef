/*
 * Pins down what IslandGeneratorContext draws from a setting and a seed, and the small count,
 * distance and scale rules that scattering rests on. A test edits the fixture's setting first and
 * builds a context from it afterwards, because the values are there to read as soon as the context
 * exists. Draws are compared through their results: SpawnInitializeSeed shows whether two contexts
 * drew alike. The parameterized table at the end runs short cases on a fresh fixture each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/islandgen/IslandGeneratorContext.h"
#include "game/islandgen/PrefabInstanceSet/ScaleRangeSet.h"
#include "game/islandgen/PrefabSpawnCondition/MinDistance.h"
#include "game/islandgen/PrefabSpawnNum/Density.h"
#include "tests/game/islandgen/IslandTestSupport.h"

namespace Skerrow::WorldGenerator::testing {
namespace {

using Style = IslandGeneratorSetting::Style;

// Names the entry by its weight, so that lists can be compared as texts.
PrefabSpawn Weighted(int probability) {
    PrefabSpawn spawn;
    spawn.Probability = probability;
    return spawn;
}
// Keeps the order of the list, which the order test relies on. Two entries of equal weight look
// the same here, so a test that must tell its entries apart gives them different weights.
std::vector<int> Weights(const std::vector<const PrefabSpawn*>& list) {
    std::vector<int> out;
    for (const PrefabSpawn* s : list)
        out.push_back(s->Probability);
    return out;
}

class IslandGeneratorContextTest : public IslandTest {};

TEST_F(IslandGeneratorContextTest, SeedOneGivesTheRecordedDraws) {
    // The size is 200 plus an offset from -10 to 10. Seed 1 gives 204, an offset of 4.
    setting.Styles[0].Size = 200;
    setting.Styles[0].SizeOffsetMin = -10;
    setting.Styles[0].SizeOffsetMax = 10;
    setting.HightMap.Octaves = 2;
    IslandGeneratorContext context(setting, 1, {0.0f, 0.0f});
    ASSERT_EQ(&setting.Styles[0], context.GetStyle());
    EXPECT_EQ(204, context.IslandSize());
    ASSERT_EQ(2u, context.OctavesOffsets().size());
    EXPECT_EQ(16618.0f, context.OctavesOffsets()[0].x);
    EXPECT_EQ(82266.0f, context.OctavesOffsets()[0].y);
    EXPECT_EQ(63962.0f, context.OctavesOffsets()[1].x);
    EXPECT_EQ(-32430.0f, context.OctavesOffsets()[1].y);
    EXPECT_EQ(0, context.VegetationNum());
    EXPECT_EQ(1, context.TreasureChestTypeNum());
    EXPECT_TRUE(context.TotalSpawnList().empty());
    // As each draw moves the generator on, this value also catches a draw added, dropped or
    // reordered ahead of it, even where the values above stay the same.
    EXPECT_EQ(1071936506u, context.SpawnInitializeSeed());
}

TEST_F(IslandGeneratorContextTest, TotalListIsCropsMineralMonsterSpecialVegetation) {
    Style& style = setting.Styles[0];
    for (int32_t* bound :
         {&style.VegetationNumMin, &style.MineralNumMin, &style.CropsNumMin, &style.MonsterNumMin})
        *bound = 1;
    for (int32_t* bound :
         {&style.VegetationNumMax, &style.MineralNumMax, &style.CropsNumMax, &style.MonsterNumMax})
        *bound = 2;
    // The weights number the kinds in the order they are set here, so the expected 3, 2, 4, 5, 1
    // reads as crops, mineral, monster, special, vegetation. One candidate per kind keeps chance
    // out of the result.
    setting.VegetationSpawns = {Weighted(1)};
    setting.MineralSpawns = {Weighted(2)};
    setting.CropsSpawns = {Weighted(3)};
    setting.MonsterSpawns = {Weighted(4)};
    style.SpecialSpawns = {Weighted(5)};
    IslandGeneratorContext context(setting, 9, {0.0f, 0.0f});
    EXPECT_EQ((std::vector<int>{3, 2, 4, 5, 1}), Weights(context.TotalSpawnList()));
}

TEST_F(IslandGeneratorContextTest, ZeroTotalAndEqualBoundsDrawNothing) {
    // Only weight-0 candidates: the picks draw nothing, so the spawn seed equals that of an
    // island without candidates.
    setting.Styles[0].VegetationNumMin = 3;
    setting.Styles[0].VegetationNumMax = 3;
    // Has to be built before the candidates go in, since both contexts read the one setting.
    IslandGeneratorContext empty(setting, 5, {0.0f, 0.0f});
    setting.VegetationSpawns = {Weighted(0), Weighted(0)};
    IslandGeneratorContext zero(setting, 5, {0.0f, 0.0f});
    EXPECT_TRUE(zero.VegetationSpawnList().empty());
    // Both contexts start from seed 5, so a single extra draw in either would part the two spawn
    // seeds.
    EXPECT_EQ(empty.SpawnInitializeSeed(), zero.SpawnInitializeSeed());
}

// The edge cases of the generation, each a small fixture of its own.
struct EdgeCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Gets the fixture as its base class, so a case can use only the public members of IslandTest.
    std::function<void(IslandTest&)> run;
};

class IslandEdgeCaseTest : public IslandTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(IslandEdgeCaseTest, Holds) {
    GetParam().run(*this);
}

const EdgeCase kEdgeCases[] = {
    {"SameSeedAndForcedStyleGiveTheSameValues",
     [](IslandTest& t) {
         t.setting.Styles[0].VegetationNumMax = 3;
         t.setting.VegetationSpawns = {Weighted(1), Weighted(2), Weighted(3)};
         t.setting.HightMap.Octaves = 3;
         IslandGeneratorContext a(t.setting, 77, {0.0f, 0.0f});
         IslandGeneratorContext b(t.setting, 12, {0.0f, 0.0f});
         // All three contexts take the same steps. a and c share seed 77 and must agree; b has
         // seed 12 and must end with another spawn seed, which shows that a forced style does not
         // make the seed irrelevant.
         a.Reset({0.0f, 0.0f}, &t.setting.Styles[0]);
         b.Reset({0.0f, 0.0f}, &t.setting.Styles[0]);
         IslandGeneratorContext c(t.setting, 77, {0.0f, 0.0f});
         c.Reset({0.0f, 0.0f}, &t.setting.Styles[0]);
         EXPECT_EQ(a.IslandSize(), c.IslandSize());
         EXPECT_EQ(Weights(a.VegetationSpawnList()), Weights(c.VegetationSpawnList()));
         EXPECT_EQ(a.SpawnInitializeSeed(), c.SpawnInitializeSeed());
         EXPECT_NE(a.SpawnInitializeSeed(), b.SpawnInitializeSeed());
         for (size_t i = 0; i < 3; ++i)
             EXPECT_EQ(a.OctavesOffsets()[i].x, c.OctavesOffsets()[i].x);
     }},
    {"DefaultVegetationBoundsGiveNoEntry",
     [](IslandTest& t) {
         t.setting.VegetationSpawns = {Weighted(5)};
         IslandGeneratorContext c(t.setting, 3, {0.0f, 0.0f});
         EXPECT_TRUE(c.VegetationSpawnList().empty());
     }},
    {"CountAboveTheCandidatesTakesEachOnce",
     [](IslandTest& t) {
         // Six are wanted, but the setting offers two and the style's addon list one. Drawing
         // stops at three, with no entry repeated and no error for the shortfall.
         t.setting.Styles[0].MineralNumMin = 6;
         t.setting.Styles[0].MineralNumMax = 6;
         t.setting.MineralSpawns = {Weighted(1), Weighted(2)};
         t.setting.Styles[0].AddonMineralSpawns = {Weighted(3)};
         IslandGeneratorContext c(t.setting, 3, {0.0f, 0.0f});
         std::vector<int> w = Weights(c.MineralSpawnList());
         // The order of the picks depends on the draws; only the set of entries matters here.
         std::sort(w.begin(), w.end());
         EXPECT_EQ((std::vector<int>{1, 2, 3}), w);
     }},
    {"EntryListedTwiceCanBeDrawnTwice",
     [](IslandTest& t) {
         t.setting.Styles[0].CropsNumMin = 2;
         t.setting.Styles[0].CropsNumMax = 2;
         t.setting.CropsSpawns = {Weighted(4)};
         // A second entry with the same weight, not the same object: being drawn once each, the
         // two lists still give 4 twice.
         t.setting.Styles[0].AddonCropsSpawns = {Weighted(4)};
         IslandGeneratorContext c(t.setting, 3, {0.0f, 0.0f});
         EXPECT_EQ((std::vector<int>{4, 4}), Weights(c.CropsSpawnList()));
     }},
    {"DensityOnSize99GivesOnlyItsOffset",
     [](IslandTest& t) {
         ERandom random(11);
         PrefabSpawnGeneratorContext context(99, random);
         PrefabSpawnNum::Density density;
         // The expected counts fit whole blocks of 100 by 100 at 5 each, plus an offset of 2. Size
         // 99 covers 9801, less than one block, so 0 * 5 + 2 = 2; size 150 covers 22500, two whole
         // blocks, so 2 * 5 + 2 = 12.
         density.DensityBy100 = 5;
         density.NumOffsetMin = 2;
         density.NumOffsetMax = 3;
         EXPECT_EQ(2, density.GetSpawnNum(context));
         PrefabSpawnGeneratorContext large(150, random);
         EXPECT_EQ(12, density.GetSpawnNum(large));
         (void)t;
     }},
    {"MinDistanceIsHorizontalAndPerEntry",
     [](IslandTest&) {
         ERandom random(1);
         PrefabSpawnGeneratorContext mine(100, random);
         PrefabSpawnGeneratorContext other(100, random);
         mine.AddSpawnPoint({0.0f, 0.0f, 0.0f});
         PrefabSpawnCondition::MinDistance condition;
         condition.Distance = 3.0f;
         // Points are compared in x and z only: 50 units of height do not help a point 2.9 away
         // from the recorded one. A distance of exactly 3 is enough, and the last check passes
         // because spawn points are kept per context and `other` has none.
         EXPECT_FALSE(condition.IsValidPosition({2.9f, 50.0f, 0.0f}, {0, 1, 0}, mine));
         EXPECT_TRUE(condition.IsValidPosition({0.0f, 0.0f, 3.0f}, {0, 1, 0}, mine));
         EXPECT_TRUE(condition.IsValidPosition({2.9f, 0.0f, 0.0f}, {0, 1, 0}, other));
     }},
    {"EqualScaleBoundsDrawNothing",
     [](IslandTest&) {
         ERandom random(1);
         PrefabSpawnGeneratorContext context(100, random);
         tw::GameObject* go = tw::GameObject::Create("Scaled");
         PrefabInstanceSet::ScaleRangeSet set;
         // Zero bounds leave the new object's scale at 1 instead of shrinking it to nothing.
         set.MinScale = set.MaxScale = 0.0f;
         set.OnSpawned(*go, context);
         EXPECT_EQ(1.0f, go->GetTransform()->GetLocalScale().x);
         set.MinScale = set.MaxScale = 2.0f;
         set.OnSpawned(*go, context);
         EXPECT_EQ(2.0f, go->GetTransform()->GetLocalScale().y);
         // A fresh generator with the same seed gives its first number; `random` matches it only
         // if both OnSpawned calls left it untouched.
         EXPECT_EQ(ERandom(1).Next(), random.Next()) << "a setter drew";
     }},
    {"SizeIsOneBeforeAnyGeneration", [](IslandTest& t) { EXPECT_EQ(1.0f, t.island->Size()); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, IslandEdgeCaseTest, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Skerrow::WorldGenerator::testing
