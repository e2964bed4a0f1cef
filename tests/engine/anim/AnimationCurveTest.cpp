/*
 * Checks how a curve of keys is evaluated, edited and stored. A table of cases covers times
 * before, between and after the keys, and plain tests cover adding keys, the ready-made curves and
 * a round trip through JSON. Expected values between keys come from the cubic Hermite form, with
 * tangents scaled by the length of the segment.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/serialize/FieldJson.h"

namespace tw::testing {
namespace {

struct CurveCase {
    const char* name;
    // A key is written as time, value, in tangent, out tangent, the order in which the JSON test
    // below names them.
    std::vector<Keyframe> keys;
    float time;
    float value;
};

// An infinite tangent turns a segment into a step: with value 1 at time 0 and 5 at time 1, the
// curve still reads 1 at 0.99.
const float kInf = std::numeric_limits<float>::infinity();

class AnimationCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveTest, Evaluates) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.value, AnimationCurve(c.keys).Evaluate(c.time), 1e-5f);
}

// Hermite basis at s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationCurveTest,
    ::testing::Values(
        CurveCase{"NoKeysReadZero", {}, 0.3f, 0.0f},
        CurveCase{"OneKeyHoldsEverywhere", {{2, 7, 1, 1}}, -5.0f, 7.0f},
        CurveCase{"BeforeTheFirstKeyHoldsItsValue", {{1, 3, 5, 5}, {2, 9, 5, 5}}, 0.0f, 3.0f},
        CurveCase{"AfterTheLastKeyHoldsItsValue", {{1, 3, 5, 5}, {2, 9, 5, 5}}, 10.0f, 9.0f},
        CurveCase{"MatchingSlopesAreAStraightLine", {{0, 0, 2, 2}, {2, 4, 2, 2}}, 1.0f, 2.0f},
        CurveCase{"FlatTangentsEaseIn", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        // 0.140625 * 1 * 4 + 0.15625 * 1 + -0.046875 * 1 * 0
        CurveCase{"OutTangentLiftsTheStart", {{0, 0, 0, 4}, {1, 1, 0, 0}}, 0.25f, 0.71875f},
        // 0.15625 * 1 + -0.046875 * 2 * -8, over a span of 2 s
        CurveCase{"InTangentScalesWithTheSpan", {{0, 0, 0, 0}, {2, 1, -8, 0}}, 0.5f, 0.90625f},
        CurveCase{"BumpUpAndBack", {{0, 0, 0, 2}, {1, 0, -2, 0}}, 0.5f, 0.5f},
        CurveCase{
            "TheSegmentHoldingTheTime", {{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}, 1.5f, 5.0f},
        CurveCase{"KeysInAnyOrder", {{2, 0, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}}, 1.5f, 5.0f},
        CurveCase{"InfiniteTangentSteps", {{0, 1, 0, kInf}, {1, 5, 0, 0}}, 0.99f, 1.0f},
        CurveCase{"AtAKeyItsValue", {{0, 0, 0, 0}, {1, 10, 3, 3}, {2, 0, 0, 0}}, 1.0f, 10.0f}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndReplacesAKeyAtTheSameTime) {
    AnimationCurve curve;
    // AddKey returns the index where the key ends up. Time 0 goes in front of time 1 and gets 0,
    // and time 2 goes last and gets 2. The second key at time 1 takes over index 1, so the length
    // stays 3.
    EXPECT_EQ(0, curve.AddKey({1, 1, 0, 0}));
    EXPECT_EQ(0, curve.AddKey({0, 0, 0, 0}));
    EXPECT_EQ(2, curve.AddKey({2, 2, 0, 0}));
    EXPECT_EQ(1, curve.AddKey({1, 5, 0, 0}));
    ASSERT_EQ(3, curve.Length());
    EXPECT_FLOAT_EQ(5.0f, curve.Keys()[1].value);
}

TEST(AnimationCurve, LinearAndEaseInOutMeetTheirEnds) {
    // The arguments are start time, start value, end time, end value. The slope is (6 - 2) / (3 -
    // 1) = 2, so time 2 reads 4, and time 9 holds the end value.
    AnimationCurve linear = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_FLOAT_EQ(4.0f, linear.Evaluate(2.0f));
    EXPECT_FLOAT_EQ(6.0f, linear.Evaluate(9.0f));
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(0.5f, ease.Evaluate(0.5f));
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(3.0f, AnimationCurve::Constant(0, 1, 3).Evaluate(0.5f));
}

TEST(AnimationCurve, ReadsAndWritesItsKeysAsFieldJson) {
    RegisterAnimTypes();
    AnimationCurve curve;
    ReadResult r = FromJson(curve, R"({"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":4},)"
                                   R"({"time":1,"value":1,"inTangent":0,"outTangent":0}]})");
    ASSERT_TRUE(r) << r.error;
    // These are the keys of OutTangentLiftsTheStart in the table, so the same value is expected.
    EXPECT_NEAR(0.71875f, curve.Evaluate(0.25f), 1e-5f);
    std::string text = ToJson(curve);
    // The text is compared exactly, so the order of the fields and whole numbers without a decimal
    // point are part of the format.
    EXPECT_EQ(R"({"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":4},)"
              R"({"time":1,"value":1,"inTangent":0,"outTangent":0}]})",
              text);
    AnimationCurve copy;
    ASSERT_TRUE(FromJson(copy, text));
    EXPECT_EQ(curve, copy);
    // A key of the wrong kind changes nothing.
    EXPECT_FALSE(FromJson(copy, R"({"keys":[{"time":"soon"}]})"));
    // copy still holds the keys from the round trip, so equality shows that a failed read leaves
    // the old ones in place.
    EXPECT_EQ(curve, copy);
}

}  // namespace
}  // namespace tw::testing
