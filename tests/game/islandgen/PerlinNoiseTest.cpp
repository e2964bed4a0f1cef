/*
 * Checks gradient noise from the bottom up: first the permutation table and the static helpers,
 * then whole noise values, then the normalised and multi-step forms built on them. Computed values
 * are compared exactly, so reordering float operations in the noise code can break a test even
 * when the result barely moves. Non-finite input must give 0 and a log entry.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "game/islandgen/PerlinNoise2D.h"

namespace Skerrow {
namespace {

TEST(PerlinNoiseTest, ThePermutationIsTheReferenceTableWrittenTwice) {
    const auto& p = PerlinNoise::p;
    // A set drops repeats, so 256 distinct values from 0 to 255 mean that no number is missing or
    // doubled.
    std::set<int32_t> first(p.begin(), p.begin() + 256);
    EXPECT_EQ(256u, first.size());
    EXPECT_EQ(0, *first.begin());
    EXPECT_EQ(255, *first.rbegin());
    for (size_t i = 0; i < 256; ++i)
        ASSERT_EQ(p[i], p[i + 256]) << i;
    EXPECT_EQ(151, p[0]);
    EXPECT_EQ(160, p[1]);
    EXPECT_EQ(180, p[255]);
}

struct GradCase {
    const char* name;
    int32_t hash;
    float expected;  // for x = 1, y = 10, z = 100
};

class PerlinGradTest : public ::testing::TestWithParam<GradCase> {};

// The inputs differ by powers of ten, so the sum reveals which terms were taken and with what
// sign: 9 is -1 + 10, and 90 is -10 + 100.
TEST_P(PerlinGradTest, PicksAndSignsTheTwoTerms) {
    const GradCase& c = GetParam();
    EXPECT_EQ(c.expected, PerlinNoise::Grad(c.hash, 1.0f, 10.0f, 100.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PerlinGradTest,
    ::testing::Values(GradCase{"XPlusY", 0, 11.0f}, GradCase{"MinusXPlusY", 1, 9.0f},
                      GradCase{"XMinusY", 2, -9.0f}, GradCase{"MinusXMinusY", 3, -11.0f},
                      GradCase{"XPlusZ", 4, 101.0f}, GradCase{"YPlusZ", 8, 110.0f},
                      GradCase{"YPlusX", 12, 11.0f}, GradCase{"MinusYPlusZ", 13, 90.0f},
                      GradCase{"YMinusX", 14, 9.0f}, GradCase{"MinusYMinusZ", 15, -110.0f},
                      GradCase{"OnlyTheLowFourBits", 16 + 2, -9.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Lerp takes the weight first, then the two values. With z at 0, hash 5 picks -x + z, so both
// gradient forms give -2.
TEST(PerlinNoiseTest, FadeAndLerpKeepTheirEnds) {
    EXPECT_EQ(0.0f, PerlinNoise::Fade(0.0f));
    EXPECT_EQ(1.0f, PerlinNoise::Fade(1.0f));
    EXPECT_EQ(0.5f, PerlinNoise::Fade(0.5f));
    EXPECT_EQ(3.0f, PerlinNoise::Lerp(0.0f, 3.0f, 7.0f));
    EXPECT_EQ(7.0f, PerlinNoise::Lerp(1.0f, 3.0f, 7.0f));
    EXPECT_EQ(PerlinNoise::Grad(5, 2.0f, 3.0f, 0.0f), PerlinNoise::Grad2(5, 2.0f, 3.0f));
}

struct PointCase {
    const char* name;
    float x, y;
};

class PerlinSymmetryTest : public ::testing::TestWithParam<PointCase> {};

// Comparing bit patterns is stricter than comparing floats: it also tells 0 from -0.
TEST_P(PerlinSymmetryTest, IsMirroredAboutBothAxes) {
    const PointCase& c = GetParam();
    const PerlinNoise2D noise;
    const float n = noise.Noise(c.x, c.y);
    EXPECT_NE(0.0f, n);  // off the lattice, so a noise stuck at 0 would fail
    EXPECT_EQ(std::bit_cast<uint32_t>(n), std::bit_cast<uint32_t>(noise.Noise(-c.x, c.y)));
    EXPECT_EQ(std::bit_cast<uint32_t>(n), std::bit_cast<uint32_t>(noise.Noise(c.x, -c.y)));
    EXPECT_EQ(std::bit_cast<uint32_t>(n), std::bit_cast<uint32_t>(noise.Noise(-c.x, -c.y)));
    EXPECT_LT(std::fabs(n), 1.0f);
}

// Masked with 255, 300 and 511 become cells 44 and 255, so the third point also needs the
// neighbour past cell 255.
INSTANTIATE_TEST_SUITE_P(Cases, PerlinSymmetryTest,
                         ::testing::Values(PointCase{"NearTheOrigin", 0.3f, 0.7f},
                                           PointCase{"InsideOneCell", 12.25f, 3.5f},
                                           PointCase{"PastTheTableWrap", 300.6f, 511.2f},
                                           PointCase{"FarAway", 81234.4f, 5678.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

class PerlinLatticeTest : public ::testing::TestWithParam<PointCase> {};

// On a lattice point the offset to its own corner is zero and the fade weights remove the other
// corners. The log check ensures that huge but finite coordinates are not reported as errors.
TEST_P(PerlinLatticeTest, IsZeroOnLatticePoints) {
    const PointCase& c = GetParam();
    tw::LogCapture log;
    EXPECT_EQ(0.0f, PerlinNoise2D().Noise(c.x, c.y));
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Cases, PerlinLatticeTest,
                         ::testing::Values(PointCase{"Origin", 0.0f, 0.0f},
                                           PointCase{"Small", 3.0f, 7.0f},
                                           PointCase{"Negative", -5.0f, -256.0f},
                                           PointCase{"OctaveOffset", 16618.0f, 82266.0f},
                                           // Beyond 32 bits: converted through 64 bits.
                                           PointCase{"PastTwoToThe31", 3.0e9f, 7.0f},
                                           PointCase{"PastTwoToThe63", 1.0e30f, 3.0e38f}),
                         [](const auto& info) { return std::string(info.param.name); });

// 300 - 256 leaves 44; the other values are multiples of 256. The last two exceed 2^63, where a
// plain cast to a signed 64-bit integer is undefined.
TEST(PerlinNoiseTest, CellsBeyondThirtyTwoBitsAreMaskedThroughSixtyFourBits) {
    EXPECT_EQ(44, PerlinNoise::Cell(300.0f));
    EXPECT_EQ(0, PerlinNoise::Cell(4294967296.0f));
    EXPECT_EQ(0, PerlinNoise::Cell(1.0e19f));
    EXPECT_EQ(0, PerlinNoise::Cell(std::numeric_limits<float>::max()));
}

// One bad coordinate in either position is enough, and the second call logs again, so the report
// is made per call.
TEST(PerlinNoiseTest, ANonFinitePointGivesZeroAndOneErrorLine) {
    tw::LogCapture log;
    const PerlinNoise2D noise;
    EXPECT_EQ(0.0f, noise.Noise(std::numeric_limits<float>::infinity(), 0.5f));
    EXPECT_EQ(1, log.Count(tw::LogLevel::Error));
    EXPECT_EQ(0.0f, noise.Noise(0.5f, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(2, log.Count(tw::LogLevel::Error));
}

// Noise at (2, 5) is 0, which leaves 0.69 / 1.483. Two steps are divided by their summed weights,
// 1 + 0.5.
TEST(PerlinNoiseTest, NormalisedNoiseAndOctavesUseTheFloatConstants) {
    const PerlinNoise2D noise;
    EXPECT_EQ((0.0f + 0.69f) / 1.483f, noise.NoiseNormalized(2.0f, 5.0f));
    const float n = noise.Noise(0.3f, 0.7f);
    EXPECT_EQ(((n + 0.69f) / 1.483f) * 2.0f - 1.0f, noise.Octave(0.3f, 0.7f, 1, 0.5f));
    // Two steps: the second at twice the frequency, weighted by the persistence.
    const float n2 = noise.Noise(2.0f * 0.3f, 2.0f * 0.7f);
    const float total = PerlinNoise2D::Signed(n) + 0.5f * PerlinNoise2D::Signed(n2);
    EXPECT_EQ(total / 1.5f, noise.Octave(0.3f, 0.7f, 2, 0.5f));
}

// Without steps the sum and the summed weights are both 0, and 0 / 0 would be NaN.
TEST(PerlinNoiseTest, AnOctaveOfNoStepsIsZeroNotNaN) {
    EXPECT_EQ(0.0f, PerlinNoise2D().Octave(0.3f, 0.7f, 0, 0.5f));
    EXPECT_EQ(0.0f, PerlinNoise2D().Octave(0.3f, 0.7f, -3, 0.5f));
}

}  // namespace
}  // namespace Skerrow
