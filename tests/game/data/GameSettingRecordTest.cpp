/*
 * Checks the small settings records that turn ranges into positions, counts, times and densities.
 * Most tests use default or hand-set ranges and a ScriptedRandom, whose queued values replace the
 * real draws while it is alive. Whole numbers and fractions are queued separately and used up in
 * call order, so the order of the expectations matters. The rule under test is that whole-number
 * ranges leave out their upper bound, while fractional ranges can reach both ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "game/data/DropSetting.h"
#include "game/data/FXGenNumExtesnion.h"
#include "game/data/FloatingSetting.h"
#include "game/data/IslandSetting.h"
#include "game/data/PoleRecvItemSetting.h"
#include "game/data/WeatherSettingV1.h"
#include "game/data/WorldChunkSetting.h"

namespace Game::Tidewend {
namespace {

struct IndexCase {
    tw::Vector3 position;
    Vector3Int index;
};

class PositionToIndexTest : public ::testing::TestWithParam<IndexCase> {};

// Each axis is divided by Size and rounded to the nearest whole number on its own, so a chunk is
// centred on its index position.
TEST_P(PositionToIndexTest, RoundsEachAxisHalvesToEven) {
    WorldChunkSetting chunk;  // Size 200
    const Vector3Int index = chunk.PositionToIndex(GetParam().position);
    EXPECT_EQ(index, GetParam().index) << index.x << "," << index.y << "," << index.z;
}

// With size 200, 101 gives 0.505 and rounds to 1, while -99 gives -0.495 and rounds to 0. The huge
// z value does not fit an int and is held at INT32_MAX.
INSTANTIATE_TEST_SUITE_P(Positions, PositionToIndexTest,
                         ::testing::Values(IndexCase{{300, 0, 0}, {2, 0, 0}},    // 1.5 -> 2
                                           IndexCase{{100, 0, 0}, {0, 0, 0}},    // 0.5 -> 0
                                           IndexCase{{-300, 0, 0}, {-2, 0, 0}},  // -1.5 -> -2
                                           IndexCase{{500, 0, 0}, {2, 0, 0}},    // 2.5 -> 2
                                           IndexCase{{700, 0, 0}, {4, 0, 0}},    // 3.5 -> 4
                                           IndexCase{{-100, 0, 0}, {0, 0, 0}},   // -0.5 -> 0
                                           IndexCase{{101, 250, -99}, {1, 1, 0}},
                                           IndexCase{{0, -500, 1e30f}, {0, -2, INT32_MAX}}));

TEST(WorldChunkSettingTest, IndexToPositionMultipliesBySize) {
    WorldChunkSetting chunk;
    chunk.Size = 150;
    EXPECT_EQ(chunk.IndexToPosition(Vector3Int{2, -1, 0}), tw::Vector3(300.0f, -150.0f, 0.0f));
}

TEST(FloatingSettingTest, CountExcludesTheUpperBoundDistanceIncludesBoth) {
    FloatingSetting floating;  // counts [20, 40), distances [4, 100]
    tw::ScriptedRandom random;
    // A count is the minimum plus the draw: 20 + 0 = 20 and 20 + 19 = 39, the largest possible.
    // Distances scale the fraction instead: 4 + 96 x 0.5 = 52.
    random.PushUInts({0, 19});
    EXPECT_EQ(floating.RandomCount(), 20);
    EXPECT_EQ(floating.RandomCount(), 39);
    random.PushUnits({0.0f, 1.0f, 0.5f});
    EXPECT_EQ(floating.RandomDistance(), 4.0f);
    EXPECT_EQ(floating.RandomDistance(), 100.0f);
    EXPECT_EQ(floating.RandomDistance(), 52.0f);
    EXPECT_EQ(random.Missing(), 0);
}

// Uses the real generator, seeded so that a run can be repeated. In 200 draws from [1, 3) both 1
// and 2 must turn up and 3 must not. The assertions before seen[n] also keep the index inside the
// array.
TEST(FloatingSettingTest, SeededCountsStayBelowMaxCount) {
    tw::Random::InitState(1234);
    FloatingSetting floating;
    floating.MinCount = 1;
    floating.MaxCount = 3;
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) {
        const int n = floating.RandomCount();
        ASSERT_GE(n, 1);
        ASSERT_LT(n, 3);
        seen[n] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2]);
}

TEST(IslandSettingTest, DrawsCoverTheirRangesBothEndsIncluded) {
    IslandSetting island;
    tw::ScriptedRandom random;
    // The fractions are taken in the order of the calls below: a low and a high end for each
    // range, then 0.5 for the middle of the last one, 1.5 + 0.5 x 0.5 = 1.75.
    random.PushUnits({0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f});
    EXPECT_EQ(island.RandomOffsetAngle(), -12.0f);
    EXPECT_EQ(island.RandomOffsetAngle(), 12.0f);
    EXPECT_EQ(island.RandomDistance(), 60.0f);
    EXPECT_EQ(island.RandomDistance(), 120.0f);
    EXPECT_EQ(island.RandomNextSpawnTime(), 60.0f);
    EXPECT_EQ(island.RandomNextSpawnTime(), 300.0f);
    EXPECT_EQ(island.RandomForwardChunkNum(), 1.5f);
    EXPECT_EQ(island.RandomForwardChunkNum(), 2.0f);
    EXPECT_EQ(island.RandomForwardChunkNum(), 1.75f);  // not a whole number of chunks
}

TEST(PoleRecvItemSettingTest, TimesAreDrawnInTheirRanges) {
    PoleRecvItemSetting pole;
    pole.RecvItemSpaceMinTime = 2.0f;
    pole.RecvItemSpaceMaxTime = 6.0f;
    pole.RecvItemMinTime = 1.0f;
    pole.RecvItemMaxTime = 1.5f;
    EXPECT_EQ(pole.HookTipTimeScale, 2.0f);
    EXPECT_EQ(pole.HookTipMoveScale, 3.0f);
    tw::ScriptedRandom random;
    // One queue serves both methods: the first value gives the top of the pause range, the next
    // two the bottom and middle of the other, 1 + 0.5 x 0.5 = 1.25.
    random.PushUnits({1.0f, 0.0f, 0.5f});
    EXPECT_EQ(pole.GenRecvItemSpaceTime(), 6.0f);
    EXPECT_EQ(pole.GenRecvItemTime(), 1.0f);
    EXPECT_EQ(pole.GenRecvItemTime(), 1.25f);
}

TEST(DropSettingTest, CountsExcludeTheirUpperBounds) {
    DropSetting drop{1, 3, 0, 1};
    tw::ScriptedRandom random;
    random.PushUInts({1, 0});
    EXPECT_EQ(drop.EquipCount(), 2);
    EXPECT_EQ(drop.MaterialCount(), 0);  // [0, 1) can only be 0
    EXPECT_EQ(random.Missing(), 0);
    // Nothing is left in the queue, so a draw is made even for the range [0, 1), where the result
    // is already fixed.
    EXPECT_EQ(random.PendingUInts(), 0u);
}

// A band lists its lowest and highest level, both included, then the minimum count and the maximum
// count, which is excluded. The draws are what the call should use up.
struct GenCase {
    const char* name;
    std::vector<FXGenNum> bands;
    int32_t lv;
    std::vector<uint32_t> draws;
    int32_t expected;
};

class GenFXNumTest : public ::testing::TestWithParam<GenCase> {};

TEST_P(GenFXNumTest, FirstBandHoldingTheLevelDraws) {
    const GenCase& c = GetParam();
    tw::ScriptedRandom random;
    for (uint32_t d : c.draws)
        random.PushUInt(d);
    // The number of draws is checked along with the result, because one draw too many or too few
    // would shift the random values that follow. The default passed in is 7.
    const uint64_t before = tw::Random::DrawCount();
    EXPECT_EQ(FXGenNumExtesnion::GenFXNum(c.bands, c.lv, 7), c.expected);
    EXPECT_EQ(tw::Random::DrawCount() - before, c.draws.size());
}

// The first matching band decides: level 5 fits both {1, 10, 1, 2} and {5, 6, 8, 9}, and the first
// gives 1 + 0 = 1. Equal counts such as 4 and 4 return that count without a draw.
INSTANTIATE_TEST_SUITE_P(
    Bands, GenFXNumTest,
    ::testing::Values(
        GenCase{"EmptyListGivesTheDefault", {}, 5, {}, 7},
        GenCase{"NoBandGivesTheDefault", {{1, 4, 1, 3}}, 5, {}, 7},
        GenCase{"LowerEndIncluded", {{5, 9, 1, 3}}, 5, {1}, 2},
        GenCase{"UpperEndIncluded", {{1, 5, 1, 3}}, 5, {0}, 1},
        GenCase{"UpperCountExcluded", {{1, 5, 1, 3}}, 3, {1}, 2},
        GenCase{"MinEqualsMaxNeedsNoDraw", {{1, 9, 4, 4}}, 3, {}, 4},
        GenCase{"EarlierOverlappingBandWins", {{1, 10, 1, 2}, {5, 6, 8, 9}}, 5, {0}, 1},
        GenCase{"LaterBandWhenEarlierMisses", {{1, 4, 1, 2}, {5, 6, 8, 10}}, 5, {1}, 9}),
    [](const ::testing::TestParamInfo<GenCase>& info) { return std::string(info.param.name); });

TEST(WeatherSettingTest, ConstructionValuesAndDraws) {
    WeatherSettingV1 weather;
    EXPECT_EQ(weather.SeaWaveSafeEdge, 5.0f);
    EXPECT_EQ(weather.SeaWaveLerpSpeed, 1.0f);
    EXPECT_EQ(weather.FogLerpSpeed, 1.0f);
    EXPECT_EQ(weather.FogNormalDensity, 0.01f);
    EXPECT_FALSE(weather.RainPrefab);
    WeatherSettingV1::SeaWave wave;
    EXPECT_EQ(wave.Probability, 100);
    EXPECT_EQ(wave.HightMax, 0.1f);
    WeatherSettingV1::Fog fog;
    EXPECT_EQ(fog.Probability, 100);
    EXPECT_EQ(fog.DensityMax, 1.0f);
    // Fog takes part in a weighted choice through this interface, so the interface must report the
    // same weight as the field.
    const Skerrow::IGenerator& entry = fog;
    EXPECT_EQ(entry.GetProbability(), 100);

    tw::ScriptedRandom random;
    // The first fraction reaches the top of the wave range, 0.1, and the second gives a quarter of
    // the fog range from 0 to 1.
    random.PushUnits({1.0f, 0.25f});
    EXPECT_EQ(wave.HightRandom(), 0.1f);
    EXPECT_EQ(fog.DensityRandom(), 0.25f);
}

}  // namespace
}  // namespace Game::Tidewend
