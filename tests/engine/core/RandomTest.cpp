/*
 * Checks that random numbers repeat for a seed, stay inside their ranges and follow from the raw
 * draws by a fixed mapping. The first tests use the seeded generator; later ones put a
 * ScriptedRandom in its place, whose pushed values are used up in order, so each expected result
 * can be worked out by hand. The source is shared by all callers, so a script holds it only for
 * its own lifetime.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/core/ScriptedRandom.h"

namespace tw {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(42);
    int a[8];
    for (int& v : a)
        v = Random::Range(0, 1000);
    float f = Random::Value();
    // Seeding again must rewind the whole sequence, so the checks repeat the draws in the same
    // order: eight integers, then one float.
    Random::InitState(42);
    for (int v : a)
        EXPECT_EQ(v, Random::Range(0, 1000));
    EXPECT_EQ(f, Random::Value());
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::InitState(7);
    std::set<int> seen, mirrored;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(Random::Range(-2, 3));
        mirrored.insert(Random::Range(2, -2));
        float f = Random::Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
        float g = Random::Range(4.0f, 1.0f);  // reversed bounds still stay between them
        EXPECT_GE(g, 1.0f);
        EXPECT_LE(g, 4.0f);
        float v = Random::Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    // Upper bound excluded; below the lower bound the range is [max + 1, min].
    EXPECT_EQ((std::set<int>{-2, -1, 0, 1, 2}), seen);
    EXPECT_EQ((std::set<int>{-1, 0, 1, 2}), mirrored);
}

TEST(RandomTest, EqualBoundsGiveMinWithoutDrawing) {
    uint64_t before = Random::DrawCount();
    EXPECT_EQ(5, Random::Range(5, 5));
    EXPECT_EQ(0, Random::Range(0, 0));
    // A wasted draw would shift the results of every later call.
    EXPECT_EQ(before, Random::DrawCount());
}

TEST(RandomTest, ScriptedDrawsMapOntoTheRanges) {
    ScriptedRandom script;
    script.PushUInts({7, 4, 0xFFFFFFFEu, 0});
    EXPECT_EQ(2, Random::Range(0, 5));                        // 0 + 7 mod 5
    EXPECT_EQ(-1, Random::Range(3, -3));                      // 3 - 4 mod 6
    // 0xFFFFFFFE is 4294967294, below the span of 4294967295, so the modulo leaves it alone:
    // -2147483648 + 4294967294 = 2147483646.
    EXPECT_EQ(INT_MAX - 1, Random::Range(INT_MIN, INT_MAX));  // span 2^32 - 1, no overflow
    EXPECT_EQ(INT_MAX, Random::Range(INT_MAX, INT_MIN));

    // Float ends are reachable exactly; out-of-range script values are clamped.
    script.PushUnits({0.0f, 1.0f, 0.5f, 1.0f, 2.0f, -1.0f});
    EXPECT_EQ(-3.0f, Random::Range(-3.0f, 7.0f));
    EXPECT_EQ(7.0f, Random::Range(-3.0f, 7.0f));
    // -3 + 0.5 * 10 = 2.
    EXPECT_EQ(2.0f, Random::Range(-3.0f, 7.0f));
    EXPECT_EQ(0.1f, Random::Range(0.3f, 0.1f));
    EXPECT_EQ(1.0f, Random::Value());
    EXPECT_EQ(0.0f, Random::Value());
    EXPECT_EQ(0, script.Missing());
    // All six pushed units are used up by now, so this draw finds the script empty and is counted.
    Random::Value();
    EXPECT_EQ(1, script.Missing());
}

TEST(RandomTest, ScriptedSourceRestoresThePreviousOne) {
    RandomSource* engine = Random::GetSource();
    {
        ScriptedRandom outer;
        {
            ScriptedRandom inner;
            EXPECT_EQ(&inner, Random::GetSource());
        }
        EXPECT_EQ(&outer, Random::GetSource());
    }
    EXPECT_EQ(engine, Random::GetSource());
}

}  // namespace
}  // namespace tw
