/*
 * Checks when animation events fire, who receives them and how the animator fits into the frame.
 * The table plays a looping and an ending state through different frame lengths and compares the
 * log with the expected crossings. The other tests cover handlers that restart or destroy the
 * animator, receivers and object lookup, the place of animation after Update, the reset on
 * reactivation, transform tracks and a controller read from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldJson.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace tw::testing {
namespace {

// Advance by `seconds`, or (with a state name) play that state.
struct Action {
    double seconds;
    // When this is set, seconds is ignored and no frame runs for the action.
    const char* play = nullptr;
};

struct EventCase {
    const char* name;
    const char* state;
    std::vector<Action> actions;
    std::vector<std::string> fired;
};

// AnimatorTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class AnimatorEventCrossingTest : public AnimatorTest,
                                  public ::testing::WithParamInterface<EventCase> {};

// The end of a frame counts as crossed. Three steps of 0.5 s bring Walk to 1.5 s, and the second
// Mid, due exactly there, must already be in the log. Begin at 0 fires with the first frame, even
// one of zero length, and must not fire again until the loop wraps.
TEST_P(AnimatorEventCrossingTest, FiresOncePerCrossing) {
    const EventCase& c = GetParam();
    // Mid is listed before Begin although it comes later, so the expected order also shows that
    // events fire by time and not by their place in the list.
    controller->States.push_back(
        MakeState("Walk", 1.0f, true, {{0.5f, "Mid", "", ""}, {0.0f, "Begin", "", ""}}));
    controller->States.push_back(MakeState("Attack", 1.0f, false, {{0.5f, "HitTarget", "", ""}}));
    controller->DefaultState = c.state;
    Animator* animator = Spawn(controller.get());
    for (const Action& a : c.actions) {
        if (a.play)
            animator->Play(a.play);
        else
            Step(a.seconds);
    }
    // In the longest case 3.2 s of a 1 s loop cross Begin at 0, 1, 2 and 3 and Mid at 0.5, 1.5 and
    // 2.5, which makes seven lines. The logged time is the event's own time within the state, not
    // the running total.
    EXPECT_EQ(c.fired, events->lines);
    EXPECT_EQ(0, log.Count(LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorEventCrossingTest,
    ::testing::Values(
        EventCase{"OneLongFrameOverThreeLoops",
                  "Walk",
                  {{3.2}},
                  {"Begin@0", "Mid@0.5", "Begin@0", "Mid@0.5", "Begin@0", "Mid@0.5", "Begin@0"}},
        EventCase{"AWrapBetweenFrames", "Walk", {{0.9}, {0.2}}, {"Begin@0", "Mid@0.5", "Begin@0"}},
        EventCase{"AnEventOnAFrameEdgeOnlyOnce",
                  "Walk",
                  {{0.5}, {0.5}, {0.5}},
                  {"Begin@0", "Mid@0.5", "Begin@0", "Mid@0.5"}},
        EventCase{"ZeroFramesFireNothingTwice", "Walk", {{0.0}, {0.0}, {0.1}}, {"Begin@0"}},
        EventCase{"PlayRestartsTheCurrentState",
                  "Walk",
                  {{0.6}, {0, "Walk"}, {0.6}},
                  {"Begin@0", "Mid@0.5", "Begin@0", "Mid@0.5"}},
        EventCase{"AStateThatEndsFiresOnceHoweverLongTheFrame",
                  "Attack",
                  {{5.0}, {1.0}},
                  {"HitTarget@0.5"}},
        EventCase{"PlayAgainAfterTheEnd",
                  "Attack",
                  {{0.7}, {0, "Attack"}, {0.7}},
                  {"HitTarget@0.5", "HitTarget@0.5"}},
        EventCase{
            "PlayBeforeTheEventNeverFiresIt", "Attack", {{0.4}, {0, "Walk"}, {0.2}}, {"Begin@0"}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, AHandlerThatRestartsTheStateEndsTheStepInProgress) {
    controller->States.push_back(
        MakeState("Walk", 1.0f, true, {{0.0f, "Begin", "", ""}, {0.5f, "Mid", "", ""}}));
    Animator* animator = Spawn(controller.get());
    bool restarted = false;
    events->onEvent = [&](const AnimationEvent& e) {
        if (e.functionName == "Mid" && !restarted) {
            // Without the flag the Mid of the second step would restart the state again.
            restarted = true;
            animator->Play("Walk");
        }
    };
    Step(3.2);
    // Play inside the handler drops the rest of the step: Mid fires at 0.5 s and the remaining 2.7
    // s play nothing. The restarted state begins with the next frame, where 0.6 s cross Begin and
    // Mid once more.
    EXPECT_EQ((std::vector<std::string>{"Begin@0", "Mid@0.5"}), events->lines);
    Step(0.6);
    EXPECT_EQ((std::vector<std::string>{"Begin@0", "Mid@0.5", "Begin@0", "Mid@0.5"}),
              events->lines);
}

TEST_F(AnimatorTest, AHandlerMayDestroyTheAnimatorsObjectAtOnce) {
    controller->States.push_back(
        MakeState("Walk", 1.0f, true, {{0.0f, "Begin", "", ""}, {0.5f, "Mid", "", ""}}));
    Spawn(controller.get());
    // A second animator in the same frame shows that destroying the first does not disturb those
    // still to be advanced.
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<EventLog>();
    Animator* second = other->AddComponent<Animator>();
    second->SetController(controller.get());
    // Counted in the test itself, because the log is destroyed together with body and must not be
    // read afterwards.
    int seen = 0;
    events->onEvent = [&](const AnimationEvent& e) {
        ++seen;
        if (e.functionName == "Mid")
            Object::DestroyImmediate(body);
    };
    Step(3.2);
    // Begin and Mid are seen, then the object is gone and the later loops fire nothing. The other
    // object plays all 3.2 s and logs seven lines, and its animator is the one still active.
    EXPECT_EQ(2, seen);
    EXPECT_EQ(7u, other->GetComponent<EventLog>()->lines.size());
    EXPECT_EQ(1u, Animator::ActiveCount());
}

TEST_F(AnimatorTest, EventsCarryTheirTextAndResolvedObjectToEveryReceiverOnTheObject) {
    controller->States.push_back(MakeState(
        "Idle", 1.0f, false, {{0.2f, "OnAnimEvent", "HitTarget", ""}, {0.3f, "Sfx", "", "Hit"}}));
    Spawn(controller.get());
    EventLog* second = body->AddComponent<EventLog>();
    // A disabled receiver on the object still gets the events, as the comparison of both logs
    // below shows.
    second->SetEnabled(false);
    Object* clip = body;
    // The resolver turns the name in an event's last field into an object. It is set for the whole
    // class and captures a local by reference, so it has to be cleared before the test ends.
    Animator::SetObjectResolver(
        [&](std::string_view name) { return name == "Hit" ? clip : nullptr; });
    Object* got = nullptr;
    events->onEvent = [&](const AnimationEvent& e) {
        if (e.functionName == "Sfx")
            got = e.objectReferenceParameter;
    };
    Step(0.5);
    Animator::SetObjectResolver(nullptr);
    EXPECT_EQ((std::vector<std::string>{"OnAnimEvent:HitTarget@0.2", "Sfx@0.3"}), events->lines);
    EXPECT_EQ(events->lines, second->lines);
    EXPECT_EQ(clip, got);
}

TEST_F(AnimatorTest, AnimatorsAdvanceAfterTheUpdatesOfTheFrame) {
    // A state that an update chooses plays from that same frame.
    struct Chooser : Behaviour {
        Animator* animator = nullptr;
        void Update() override {
            // The frame count is 1 in the first frame, so this runs in the second Step.
            if (Time::FrameCount() == 2)
                animator->Play("Attack");
        }
    };
    controller->States.push_back(MakeState("Idle", 1.0f, true));
    controller->States.push_back(MakeState("Attack", 1.0f, false, {{0.0f, "Swing", "", ""}}));
    Animator* animator = Spawn(controller.get());
    body->AddComponent<Chooser>()->animator = animator;
    Step(0.1);
    EXPECT_TRUE(events->lines.empty());
    Step(0.25);
    EXPECT_EQ((std::vector<std::string>{"Swing@0"}), events->lines);
    // The whole 0.25 s of the second frame went to Attack. Had the animator advanced before
    // Update, the state would stand at 0 and Swing would not have fired.
    EXPECT_NEAR(0.25f, animator->GetCurrentStateInfo().normalizedTime, 1e-6f);
}

TEST_F(AnimatorTest, ReenablingStartsOverAtTheDefaultState) {
    controller->Parameters.push_back({"Sleep", AnimatorParameterType::Bool, 0.0f});
    controller->States.push_back(MakeState("Idle", 1.0f, true, {{0.0f, "Begin", "", ""}}));
    controller->States.push_back(MakeState("Attack", 1.0f, false));
    Animator* animator = Spawn(controller.get());
    Step(0.3);
    animator->Play("Attack");
    animator->SetBool("Sleep", true);
    Step(0.3);
    body->SetActive(false);
    Step(0.3);
    body->SetActive(true);
    // Checked before another frame runs: reactivation itself brings back the default state, and
    // the parameter returns to its default of 0, which reads as false.
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_FALSE(animator->GetBool("Sleep"));
    Step(0.3);
    // One Begin comes from the first step and one from the step after reactivation; the step while
    // the object was inactive adds none.
    EXPECT_EQ((std::vector<std::string>{"Begin@0", "Begin@0"}), events->lines);
}

TEST_F(AnimatorTest, TracksPoseNamedChildrenAlongTheirKeys) {
    AnimatorState swing = MakeState("Swing", 1.0f, true);
    TransformTrack arm;
    // The path names the child to move, so it has to match the name given to the object created
    // below.
    arm.Path = "Arm";
    arm.Position = {{0.0f, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1.0f, {0, 0, 0}}};
    arm.Rotation = {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}};
    swing.Tracks.push_back(arm);
    // The list takes a copy, so the tracks must be complete before this line.
    controller->States.push_back(swing);
    body = GameObject::Create("Body");
    Transform* child = GameObject::Create("Arm", body->GetTransform())->GetTransform();
    body->AddComponent<Animator>()->SetController(controller.get());
    Step(1.25);  // a quarter into the second loop
    // At 0.25 s the position is halfway between its keys at 0 and 0.5, which gives y = 0.5. The
    // rotation is a quarter of the way to 90 degrees, which gives 22.5.
    EXPECT_NEAR(0.5f, child->GetLocalPosition().y, 1e-5f);
    EXPECT_NEAR(22.5f, child->GetLocalEulerAngles().y, 1e-3f);
}

TEST_F(AnimatorTest, ReadsItsControllerFromJson) {
    RegisterAnimTypes();
    // Types and modes are stored as numbers, so renumbering those enums would change what existing
    // files mean. Here type 0 is used as a float and type 3 as a trigger. Fields may be left out,
    // as Loop is for Attack.
    ReadResult r = FromJson(*controller, R"({
        "DefaultState": "Swim",
        "Parameters": [{"Name": "AnimSpeed", "Type": 0, "Default": 1},
                       {"Name": "Attack", "Type": 3}],
        "States": [
          {"Name": "Swim", "Length": 2, "Loop": true, "SpeedParameter": "AnimSpeed",
           "Events": [{"Time": 1, "Function": "OnAnimEvent", "Text": "Stroke"}],
           "Transitions": [{"To": "Attack", "Conditions": [{"Parameter": "Attack", "Mode": 0}]}]},
          {"Name": "Attack", "Length": 0.5,
           "Transitions": [{"To": "Swim", "HasExitTime": true, "ExitTime": 1}]}]})");
    ASSERT_TRUE(r) << r.error;
    Animator* animator = Spawn(controller.get());
    animator->SetFloat("AnimSpeed", 2.0f);
    Step(0.75);
    EXPECT_EQ((std::vector<std::string>{"OnAnimEvent:Stroke@1"}), events->lines);
    // Twice the speed makes 1.5 s out of 0.75 s, past the event at 1 s and three quarters through
    // the 2 s state.
    EXPECT_NEAR(0.75f, animator->GetCurrentStateInfo().normalizedTime, 1e-6f);
    animator->SetTrigger("Attack");
    Step(0.1);
    // The frame plays 0.1 s of the 0.5 s Attack, short of the exit time that would lead back to
    // Swim.
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Attack"));
}

}  // namespace
}  // namespace tw::testing
