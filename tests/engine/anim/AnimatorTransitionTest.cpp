/*
 * Checks how an animator moves between states as its parameters change. Author builds one small
 * state graph, and the table runs it for a settling step, a parameter change and one more step,
 * then compares state, position, events and the trigger. Separate tests cover the speed parameter,
 * names the controller does not know and an animator without a controller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/anim/AnimTestSupport.h"

namespace tw::testing {
namespace {

// Idle and Walk loop; Attack (0.5 s) returns to Idle at its end; any state dies on IsDied.
void Author(AnimatorController& c) {
    // A parameter's last field is its default, a float whatever its type. No default state is
    // named in this function, and the tests start in Idle, the first state of the list.
    c.Parameters = {{"MoveSpeed", AnimatorParameterType::Float, 0.0f},
                    {"Attack", AnimatorParameterType::Trigger, 0.0f},
                    {"IsDied", AnimatorParameterType::Bool, 0.0f},
                    {"IdleType", AnimatorParameterType::Int, 0.0f}};
    AnimatorState idle = MakeState("Idle", 1.0f, true);
    // A condition holds a parameter, a mode and a threshold; for the trigger and the bool the
    // threshold is left at 0. Walk comes before Attack here, and that order decides when both
    // conditions hold.
    idle.Transitions = {{"Walk", {{"MoveSpeed", AnimatorConditionMode::Greater, 0.5f}}},
                        {"Attack", {{"Attack", AnimatorConditionMode::If, 0.0f}}},
                        {"Rest", {{"IdleType", AnimatorConditionMode::Equals, 2.0f}}}};
    AnimatorState walk = MakeState("Walk", 1.0f, true);
    walk.Transitions = {{"Idle", {{"MoveSpeed", AnimatorConditionMode::Less, 0.5f}}}};
    AnimatorState attack = MakeState("Attack", 0.5f, false, {{0.25f, "HitTarget", "", ""}});
    // No conditions, but an exit time of 1, the end of the state: Attack leaves by itself once it
    // has played through.
    attack.Transitions = {{"Idle", {}, true, 1.0f}};
    AnimatorState dead = MakeState("Dead", 1.0f, false, {{0.0f, "Fall", "", ""}});
    // The states are copied into the controller, so their transitions have to be filled in before
    // this line.
    c.States = {idle, walk, attack, dead, MakeState("Rest", 1.0f, true)};
    // This also applies while Dead is playing. IsDied is a bool and stays set, so the animator
    // must not enter Dead again from itself.
    c.AnyStateTransitions = {{"Dead", {{"IsDied", AnimatorConditionMode::If, 0.0f}}}};
}

struct TransitionCase {
    const char* name;
    std::function<void(Animator&)> before;
    double seconds;
    const char* state;
    float normalizedTime;
    std::vector<std::string> fired;
    // True where the trigger is expected to be still pending after the step.
    bool attackStillSet = false;
};

class AnimatorTransitionTest : public AnimatorTest,
                               public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(AnimatorTransitionTest, SwitchesAsAuthored) {
    const TransitionCase& c = GetParam();
    Author(*controller);
    Animator* animator = Spawn(controller.get());
    // Puts Idle at 0.2 before the change. Cases that stay in Idle therefore add to it, such as 0.2
    // + 0.25 = 0.45, while a new state starts from 0.
    Step(0.2);
    c.before(*animator);
    Step(c.seconds);
    AnimatorStateInfo info = animator->GetCurrentStateInfo();
    EXPECT_EQ(c.state, info.name);
    // A transition is taken at the start of the step, so the new state gets all of it: 0.3 s of
    // the 0.5 s Attack is 0.6.
    EXPECT_NEAR(c.normalizedTime, info.normalizedTime, 1e-5f);
    EXPECT_EQ(c.fired, events->lines);
    // Reading a trigger as a bool tells whether it is still waiting to be used.
    EXPECT_EQ(c.attackStillSet, animator->GetBool("Attack"));
    EXPECT_EQ(0, log.Count(LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorTransitionTest,
    ::testing::Values(
        TransitionCase{"NothingSetStaysIdle", [](Animator&) {}, 0.5, "Idle", 0.7f, {}},
        TransitionCase{"FloatOverItsThresholdWalks",
                       [](Animator& a) { a.SetFloat("MoveSpeed", 1.0f); },
                       0.25,
                       "Walk",
                       0.25f,
                       {}},
        TransitionCase{"FloatAtItsThresholdDoesNot",
                       [](Animator& a) { a.SetFloat("MoveSpeed", 0.5f); },
                       0.25,
                       "Idle",
                       0.45f,
                       {}},
        TransitionCase{"IntegerEquals",
                       [](Animator& a) { a.SetInteger("IdleType", 2); },
                       0.25,
                       "Rest",
                       0.25f,
                       {}},
        TransitionCase{"TriggerIsTakenAndUsedUp",
                       [](Animator& a) { a.SetTrigger("Attack"); },
                       0.3,
                       "Attack",
                       0.6f,
                       {"HitTarget@0.25"}},
        TransitionCase{"ResetTriggerCancelsIt",
                       [](Animator& a) {
                           // The trigger is set and cleared between two frames, so no transition
                           // gets to see it.
                           a.SetTrigger("Attack");
                           a.ResetTrigger("Attack");
                       },
                       0.3,
                       "Idle",
                       0.5f,
                       {}},
        // 0.5 s of attack, then 0.25 s of idle within the same frame.
        TransitionCase{"TheEndOfAStateLeadsOnWithTheRestOfTheFrame",
                       [](Animator& a) { a.SetTrigger("Attack"); },
                       0.75,
                       "Idle",
                       0.25f,
                       {"HitTarget@0.25"}},
        TransitionCase{"TriggerWaitsWhileTheStateCannotTakeIt",
                       [](Animator& a) {
                           // Idle takes its first matching transition, to Walk. Walk has none for
                           // Attack, so the trigger stays set instead of being lost.
                           a.SetFloat("MoveSpeed", 1.0f);
                           a.SetTrigger("Attack");
                       },
                       0.25,
                       "Walk",
                       0.25f,
                       {},
                       true},
        TransitionCase{"BoolFromAnyStateEntersOnce",
                       [](Animator& a) {
                           // Idle could also go to Walk here, but the run must end in Dead. The
                           // step of 2 s is longer than Dead's 1 s: the position holds at 1 and
                           // Fall fires once, although IsDied stays true.
                           a.SetFloat("MoveSpeed", 1.0f);
                           a.SetBool("IsDied", true);
                       },
                       2.0,
                       "Dead",
                       1.0f,
                       {"Fall@0"}}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, TheSpeedParameterScalesTheState) {
    AnimatorState swim = MakeState("Swim", 2.0f, true, {{1.0f, "Stroke", "", ""}});
    swim.Speed = 0.5f;
    swim.SpeedParameter = "AnimSpeed";
    controller->Parameters = {{"AnimSpeed", AnimatorParameterType::Float, 1.0f}};
    controller->States = {swim};
    Animator* animator = Spawn(controller.get());
    // The state's own speed and the parameter multiply: 0.5 * 4 = 2. Half a second then plays 1 s
    // of the 2 s state and ends exactly on Stroke, which fires.
    animator->SetFloat("AnimSpeed", 4.0f);
    Step(0.5);  // 0.5 s at twice the speed
    EXPECT_NEAR(0.5f, animator->GetCurrentStateInfo().normalizedTime, 1e-6f);
    EXPECT_EQ((std::vector<std::string>{"Stroke@1"}), events->lines);
    animator->SetFloat("AnimSpeed", -3.0f);  // no playing backwards: it stands
    Step(0.5);
    EXPECT_NEAR(0.5f, animator->GetCurrentStateInfo().normalizedTime, 1e-6f);
}

TEST_F(AnimatorTest, BadNamesAreReportedOnceAndChangeNothing) {
    Author(*controller);
    Animator* animator = Spawn(controller.get());
    // Nine bad calls make three different mistakes: an unknown parameter, a parameter of another
    // type and an unknown state. Each is logged the first time, so repeating it every frame does
    // not flood the log.
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("Speed", 1.0f);
        animator->SetBool("MoveSpeed", true);
        animator->Play("Fly");
        Step(0.1);
    }
    EXPECT_EQ(3, log.Count(LogLevel::Warning));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'Body': no parameter 'Speed'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Animator on 'Body': parameter 'MoveSpeed' is a float, not a bool"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'Body': no state 'Fly'"));
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
    // The refused SetBool must not have written its true into the float.
    EXPECT_FLOAT_EQ(0.0f, animator->GetFloat("MoveSpeed"));
}

TEST_F(AnimatorTest, WithoutAControllerEverythingIsQuiet) {
    // A null controller is allowed: setting parameters, playing a state and running a frame do
    // nothing, and the current state has an empty name.
    Animator* animator = Spawn(nullptr);
    animator->SetFloat("MoveSpeed", 1.0f);
    animator->Play("Attack");
    Step(0.1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().name.empty());
    EXPECT_FALSE(animator->HasState("Attack"));
}

}  // namespace
}  // namespace tw::testing
