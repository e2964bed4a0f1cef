/*
 * Checks random element choice, distances on the x-z plane, and scattering points over a square.
 * Where exact values matter, a scripted source supplies the draws and the tests also check how
 * many were used. Where many tries are needed, the real generator is seeded and counted, and the
 * results are held to bounds and spacing rather than to fixed points.
 */
#include "framework/core/RandomExtension.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "framework/core/MathExtension.h"

namespace Skerrow {
namespace {

TEST(MathExtensionTest, RandomArray) {
    tw::ScriptedRandom script;
    std::vector<int> empty;
    std::vector<int> one{7};
    std::array<int, 3> three{1, 2, 3};
    const std::vector<int>* missing = nullptr;

    EXPECT_EQ(nullptr, MathExtension::RandomArray(empty));
    EXPECT_EQ(nullptr, MathExtension::RandomArray(missing));
    EXPECT_EQ(&one[0], MathExtension::RandomArray(one));
    EXPECT_EQ(&one[0], MathExtension::RandomArray(&one));
    EXPECT_EQ(0, script.Missing());  // none of these drew

    // The draw is reduced modulo the size: 2 mod 3 picks index 2, and 4 mod 3 picks index 1.
    script.PushUInts({2, 4});
    EXPECT_EQ(&three[2], MathExtension::RandomArray(three));
    EXPECT_EQ(&three[1], MathExtension::RandomArray(three));
}

TEST(MathExtensionTest, PlaneDistancesIgnoreHeight) {
    // On the plane the legs are 3 and 4, giving 5 and 25. With the height difference of 12 the
    // distance would be 13.
    tw::Vector3 a{0, 5, 0}, b{3, -7, 4};
    EXPECT_EQ(5.0f, MathExtension::PlaneDistance(a, b));
    EXPECT_EQ(25.0f, MathExtension::PlaneSqrMagnitude(a, b));
    EXPECT_EQ(0.0f, MathExtension::PlaneDistance({1, 0, 1}, {1, 9, 1}));
}

TEST(RandomExtensionTest, LazyScatterDrawsDxThenDzWhileWalked) {
    tw::ScriptedRandom script;
    script.PushUnits({0.0f, 1.0f, 0.5f, 0.5f});
    // A unit draw u maps to an offset of u * 20 - 10 from the centre, and the height is 3 + 2 = 5.
    auto points = RandomExtension::RectangleRange(2, 10.0f, 2.0f, {1, 3, 5});
    EXPECT_EQ(4u, script.PendingUnits());  // nothing drawn before the walk

    std::vector<tw::Vector3> got;
    for (const tw::Vector3& p : points)
        got.push_back(p);
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(tw::Vector3(-9, 5, 15), got[0]);  // dx = -10 (draw 0), dz = 10 (draw 1)
    EXPECT_EQ(tw::Vector3(1, 5, 5), got[1]);
    EXPECT_EQ(0, script.Missing());

    // The lazy sequence can be walked once, because a second walk would have to draw again and
    // give other points.
    EXPECT_THROW(points.begin(), std::logic_error);

    auto none = RandomExtension::RectangleRange(0, 10.0f, 0.0f, {});
    EXPECT_TRUE(none.begin() == none.end());
}

TEST(RandomExtensionTest, SpacedScatterAcceptsEqualDistance) {
    tw::ScriptedRandom script;
    // First point (-10, -10); a candidate at distance 8 is rejected; then (10, -10), at
    // exactly the minimum distance 20, is accepted.
    script.PushUnits({0.0f, 0.0f, 0.4f, 0.0f, 1.0f, 0.0f});
    // The draw 0.4 gives dx = -2, which is 8 away from the first point. Six draws thus make three
    // candidates for two points.
    auto points = RandomExtension::RectangleRange(2, 10.0f, 0.0f, {}, 20.0f);
    ASSERT_EQ(2u, points.size());
    EXPECT_EQ(tw::Vector3(-10, 0, -10), points[0]);
    EXPECT_EQ(tw::Vector3(10, 0, -10), points[1]);
    EXPECT_EQ(0, script.Missing());
    EXPECT_EQ(0u, script.PendingUnits());
}

TEST(RandomExtensionTest, SpacedScatterDropsAPointAfter100Tries) {
    tw::Random::InitState(3);
    uint64_t before = tw::Random::DrawCount();
    // Farther apart than the square's diagonal: only the first point fits.
    auto points = RandomExtension::RectangleRange(3, 5.0f, 1.0f, {100, 0, 0}, 15.0f);
    // The square has side 10 and a diagonal of about 14.1, below the spacing of 15. A dropped
    // point makes the result shorter than the requested count.
    ASSERT_EQ(1u, points.size());
    // Two draws place the first point. The other two points then use 100 tries of two draws, so
    // the total is 402.
    EXPECT_EQ(2u + 2u * 100u * 2u, tw::Random::DrawCount() - before);
    EXPECT_EQ(1.0f, points[0].y);
}

TEST(RandomExtensionTest, SpacedScatterKeepsItsSpacingAndBounds) {
    tw::Random::InitState(11);
    const float half = 100.0f, spacing = 12.0f;
    auto points = RandomExtension::RectangleRange(40, half, 0.0f, {50, 2, -50}, spacing);
    // The lower bound keeps the pair check below from passing on a nearly empty result. Fewer than
    // 40 is allowed, since crowded points may be dropped.
    EXPECT_GT(points.size(), 10u);
    EXPECT_LE(points.size(), 40u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_GE(points[i].x, 50 - half);
        EXPECT_LE(points[i].x, 50 + half);
        EXPECT_GE(points[i].z, -50 - half);
        EXPECT_LE(points[i].z, -50 + half);
        EXPECT_EQ(2.0f, points[i].y);
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GE(MathExtension::PlaneSqrMagnitude(points[i], points[j]), spacing * spacing);
        }
    }
}

}  // namespace
}  // namespace Skerrow
