/*
 * Checks two quaternion operations against known rotations: the turn that takes one direction onto
 * another, and the normalised interpolation between two rotations. Each has a table of named cases
 * that feeds one parameterised test body. Those bodies compare by effect or by dot product, not
 * component by component, because rounding and sign may differ for the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace tw {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The dot product of a quaternion with itself is the sum of its squared components, so the root is
// its length.
float Length(Quaternion q) {
    return std::sqrt(Quaternion::Dot(q, q));
}

struct FromToCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    // Single precision cannot tell a nearly opposite direction from the opposite one.
    float tolerance = 1e-5f;
};

class FromToRotationTest : public ::testing::TestWithParam<FromToCase> {};

// The turn takes the direction of `from` onto that of `to` and is a unit quaternion.
TEST_P(FromToRotationTest, TurnsFromOntoTo) {
    const FromToCase& c = GetParam();
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
    // Both vectors are normalised because a rotation keeps lengths: in "ScaledVectors", (0, 5, 0)
    // becomes (0, 1, 0) and must land on (0, 0, 1).
    ExpectNear(q * c.from.Normalized(), c.to.Normalized(), c.tolerance);
}

// Exactly opposite directions have a zero cross product and so no unique axis; a half turn about
// any perpendicular axis passes. Two such pairs are listed because one fixed fallback axis could
// be parallel to the input of one of them.
INSTANTIATE_TEST_SUITE_P(
    Directions, FromToRotationTest,
    ::testing::Values(FromToCase{"UpOntoRight", Vector3::Up(), Vector3::Right()},
                      FromToCase{"UpOntoTiltedNormal", Vector3::Up(), {0.1f, 1.0f, -0.2f}},
                      FromToCase{"ScaledVectors", {0, 5, 0}, {0, 0, 0.25f}},
                      FromToCase{"Opposite", Vector3::Up(), {0, -1, 0}},
                      FromToCase{"OppositeAlongX", Vector3::Right(), {-3, 0, 0}},
                      FromToCase{"NearlyOpposite", {0, 1, 0}, {1e-3f, -1, 0}, 1e-3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FromToRotation, SameDirectionOrZeroVectorIsTheIdentity) {
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), {0, 2, 0}), Quaternion::Identity());
    // A zero vector has no direction, so there is nothing to turn; the result must be the exact
    // identity and not a division by zero length.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3::Zero()), Quaternion::Identity());
}

TEST(FromToRotation, IsTheShortestTurn) {
    // 90 degrees, about the axis perpendicular to both.
    const Quaternion q = Quaternion::FromToRotation(Vector3::Up(), Vector3::Forward());
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Identity()), 90.0f, 1e-3f);
    // Right is perpendicular to both vectors and so is the axis itself, which a turn leaves in
    // place.
    ExpectNear(q * Vector3::Right(), Vector3::Right());
}

struct NlerpCase {
    const char* name;
    Quaternion a;
    Quaternion b;
    float t;
    Quaternion expected;
};

class NlerpTest : public ::testing::TestWithParam<NlerpCase> {};

TEST_P(NlerpTest, InterpolatesAndNormalises) {
    const NlerpCase& c = GetParam();
    const Quaternion q = Quaternion::Nlerp(c.a, c.b, c.t);
    EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
    // q and -q are the same rotation.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, c.expected)), 1.0f, 1e-5f);
}

const Quaternion kTurn90 = Quaternion::AngleAxis(90, Vector3::Up());
const Quaternion kTurn45 = Quaternion::AngleAxis(45, Vector3::Up());
// Reads kTurn90, which must stay defined above it: globals of one file are initialised in order of
// definition.
const Quaternion kNegated90{-kTurn90.x, -kTurn90.y, -kTurn90.z, -kTurn90.w};

// In "ShorterArc", blending with kNegated90 as it stands would give a turn of -135 degrees, whose
// dot product with kTurn45 is 0 and not 1; the sign of one end has to be flipped first.
INSTANTIATE_TEST_SUITE_P(
    Cases, NlerpTest,
    ::testing::Values(NlerpCase{"Start", Quaternion::Identity(), kTurn90, 0.0f,
                                Quaternion::Identity()},
                      NlerpCase{"End", Quaternion::Identity(), kTurn90, 1.0f, kTurn90},
                      // Halfway between two turns about one axis is the half turn.
                      NlerpCase{"Half", Quaternion::Identity(), kTurn90, 0.5f, kTurn45},
                      NlerpCase{"BelowZeroClamps", Quaternion::Identity(), kTurn90, -2.0f,
                                Quaternion::Identity()},
                      NlerpCase{"AboveOneClamps", Quaternion::Identity(), kTurn90, 3.0f, kTurn90},
                      // The negated end is the same rotation: no detour the long way round.
                      NlerpCase{"ShorterArc", Quaternion::Identity(), kNegated90, 0.5f, kTurn45}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw
