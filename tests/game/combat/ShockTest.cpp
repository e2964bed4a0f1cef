/*
 * Plays single frames of Shock against a hand-driven clock and checks where the transform ends up
 * and whether the shake is reported as over. Update takes the curve's value at the elapsed share
 * of TimeLength, multiplies it by Scale and writes it to local x and y. The clock has to be
 * installed and advanced before the frame begins. The last test covers loading and saving a Shock
 * as JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/serialize/FieldJson.h"
#include "game/combat/CombatRegistration.h"
#include "game/combat/Shock.h"

namespace Game::Tidewend {
namespace {

// Away from the origin, so that a shake that moves nothing shows.
constexpr tw::Vector3 kUntouched{9.0f, 9.0f, 9.0f};

// A negative startTime stands for a shake that has not started. position is the expected local
// position after the call, and kUntouched there means that Update must not write at all.
struct ShockCase {
    const char* name;
    float timeLength;
    bool curveSet;
    float startTime;
    double now;
    bool done;
    tw::Vector3 position;
};

// A bump: 0 at both ends, 1 in the middle, flat at every key.
tw::AnimationCurve Bump() {
    return tw::AnimationCurve(std::vector<tw::Keyframe>{
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

class ShockUpdateTest : public ::testing::TestWithParam<ShockCase> {
  protected:
    void SetUp() override { tw::Time::Reset(clock); }
    // Puts a fresh source in place, so the time reached here does not leak into later tests.
    void TearDown() override { tw::Time::Reset(std::make_shared<tw::ManualTimeSource>()); }
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
};

TEST_P(ShockUpdateTest, PlaysOneFrame) {
    const ShockCase& c = GetParam();
    clock->Advance(c.now);
    tw::Time::BeginFrame();
    Shock shock;
    if (c.curveSet)
        shock.Curve = Bump();
    shock.TimeLength = c.timeLength;
    shock.Scale = 2.0f;
    tw::GameObject* camera = tw::GameObject::Create("Camera");
    camera->GetTransform()->SetLocalPosition(kUntouched);
    // A variable of its own, so that the check after the call can tell whether Update changed it.
    float start = c.startTime;

    EXPECT_EQ(shock.Update(start, camera->GetTransform()), c.done);
    const tw::Vector3 p = camera->GetTransform()->GetLocalPosition();
    EXPECT_NEAR(p.x, c.position.x, 1e-5f);
    EXPECT_NEAR(p.y, c.position.y, 1e-5f);
    EXPECT_NEAR(p.z, c.position.z, 1e-5f);
    EXPECT_EQ(start, c.startTime);
    tw::Object::DestroyImmediate(camera);
}

// A quarter in, (1.5 - 1) / 2 = 0.25 lies midway between two flat keys, so the curve gives 0.5 and
// Scale 2 makes it 1. The end is strict: 2 seconds of 2 is not over, 2.5 is. A length of zero or
// less is a case of its own, over even with 0 seconds elapsed. A start of -1 still counts in the
// end test: 0.5 + 1 is under 2, 1.5 + 1 is past it.
INSTANTIATE_TEST_SUITE_P(
    Shock, ShockUpdateTest,
    ::testing::Values(
        ShockCase{"AtTheStart", 2.0f, true, 1.0f, 1.0, false, {0.0f, 0.0f, 0.0f}},
        ShockCase{"AQuarterIn", 2.0f, true, 1.0f, 1.5, false, {1.0f, 1.0f, 0.0f}},
        ShockCase{"HalfWayAtTheTop", 2.0f, true, 1.0f, 2.0, false, {2.0f, 2.0f, 0.0f}},
        ShockCase{"ExactlyAtTheEndIsNotOverYet", 2.0f, true, 1.0f, 3.0, false, {0, 0, 0}},
        ShockCase{"PastTheEndHoldsTheLastValue", 2.0f, true, 1.0f, 3.5, true, {0, 0, 0}},
        ShockCase{"NotStartedMovesNothing", 2.0f, true, -1.0f, 0.5, false, kUntouched},
        ShockCase{"NotStartedEndsByTheClock", 2.0f, true, -1.0f, 1.5, true, kUntouched},
        ShockCase{"NoCurveMovesNothing", 2.0f, false, 1.0f, 1.5, false, kUntouched},
        ShockCase{"NoLengthEndsAtOnce", 0.0f, true, 1.0f, 1.0, true, kUntouched},
        ShockCase{"ANegativeLengthEndsAtOnce", -1.0f, true, 1.0f, 1.5, true, kUntouched}),
    [](const ::testing::TestParamInfo<ShockCase>& info) { return info.param.name; });

// A null transform is accepted: there is nothing to move, but the result is still answered.
TEST(ShockTest, WithoutATransformOnlyTheEndIsReported) {
    Shock shock;
    shock.Curve = Bump();
    shock.TimeLength = 1.0f;
    float start = 1.0f;
    EXPECT_FALSE(shock.Update(start, nullptr));
}

// The types are registered first because the JSON reader works from the registered fields. The
// text must come back identical, which also fixes the field order and the short form of 0.3 and
// 0.05.
TEST(ShockTest, IsAuthoredAsARecordWithItsCurve) {
    RegisterCombatTypes();
    Shock shock;
    const char* text =
        R"({"Curve":{"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":0},)"
        R"({"time":1,"value":1,"inTangent":0,"outTangent":0}]},"TimeLength":0.3,"Scale":0.05})";
    ASSERT_TRUE(tw::FromJson(shock, text)) << text;
    EXPECT_EQ(shock.Curve.Length(), 2);
    EXPECT_FLOAT_EQ(shock.TimeLength, 0.3f);
    EXPECT_FLOAT_EQ(shock.Scale, 0.05f);
    EXPECT_EQ(tw::ToJson(shock), text);
}

}  // namespace
}  // namespace Game::Tidewend
