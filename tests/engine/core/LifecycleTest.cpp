/*
 * Checks when component hooks run and in which order, from activation through the frame updates to
 * disabling. Recorder writes its calls to Journal() and counts updates, and Step advances the
 * engine by one frame, so tests compare the lines or counters gathered between two points. The
 * journal is cleared between phases so that each comparison covers one phase. Shy, Faulty and
 * Clockwatch add what Recorder does not do: deactivating itself, throwing, and reading the clocks.
 */
#include "tests/engine/core/EngineFixture.h"

#include <stdexcept>

#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

namespace tw::testing {
namespace {

using Strings = std::vector<std::string>;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, ActivationRunsCreationThenEnablePerComponentInTreeOrder) {
    GameObject* root = GameObject::Create("Root");
    // Deactivated before any component is added; on an active object each AddComponent would run
    // its hooks at once and the tree order could not be seen.
    root->SetActive(false);
    root->AddComponent<Recorder>()->suffix = "1";
    root->AddComponent<Recorder>()->suffix = "2";
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    child->AddComponent<Recorder>();
    GameObject* off = GameObject::Create("Off", root->GetTransform());
    off->SetActive(false);
    off->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty());

    root->SetActive(true);
    // Each component gets both hooks before the next one gets any, so Root2 is not yet awake when
    // Root1 is enabled. Off stays out because its own flag is off.
    EXPECT_EQ((Strings{"Root1.Awake", "Root1.OnEnable", "Root2.Awake", "Root2.OnEnable",
                       "Child.Awake", "Child.OnEnable"}),
              Journal());

    Journal().clear();
    root->SetActive(false);
    // Disabling goes in the same order as enabling, not in reverse.
    EXPECT_EQ((Strings{"Root1.OnDisable", "Root2.OnDisable", "Child.OnDisable"}), Journal());

    // Creation runs once; enabling each time.
    Journal().clear();
    root->SetActive(true);
    EXPECT_EQ((Strings{"Root1.OnEnable", "Root2.OnEnable", "Child.OnEnable"}), Journal());
}

TEST_F(LifecycleTest, AddComponentRunsItsHooksInsideTheCallOnLiveObjectsOnly) {
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Recorder>();
    EXPECT_EQ((Strings{"Go.Awake", "Go.OnEnable"}), Journal());

    Journal().clear();
    GameObject* tmpl = GameObject::CreateTemplate("Tmpl");
    tmpl->AddComponent<Recorder>();
    GameObject* sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty());
    // Start was still owed to Go from its AddComponent and comes with the first step. The template
    // and the sleeping object add no lines.
    Step();
    EXPECT_EQ((Strings{"Go.Start", "Go.Update", "Go.LateUpdate"}), Journal());
}

TEST_F(LifecycleTest, DisabledComponentsAreCreatedButNotEnabledOrUpdated) {
    GameObject* go = GameObject::Create("Go");
    // The object is switched off first so that the component can be disabled before any hook runs.
    // On a live object OnEnable would already have run inside AddComponent.
    go->SetActive(false);
    auto* rec = go->AddComponent<Recorder>();
    rec->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ((Strings{"Go.Awake"}), Journal());
    Step();
    EXPECT_EQ(0, rec->updates);

    Journal().clear();
    // Enabling runs OnEnable inside the call, while Start waits for the next step.
    rec->SetEnabled(true);
    Step();
    rec->SetEnabled(false);
    EXPECT_EQ((Strings{"Go.OnEnable", "Go.Start", "Go.Update", "Go.LateUpdate", "Go.OnDisable"}),
              Journal());
    EXPECT_FALSE(rec->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateAndInactiveObjectsGetNoUpdates) {
    GameObject* go = GameObject::Create("Go");
    auto* rec = go->AddComponent<Recorder>();
    Step(0.02);
    Step(0.02);
    EXPECT_EQ(1u, Lines(".Start").size());
    EXPECT_EQ(2, rec->updates);
    EXPECT_EQ(2, rec->lateUpdates);
    EXPECT_EQ(2, rec->fixedUpdates);
    // Entries 0 and 1 are Awake and OnEnable, so Start at index 2 comes ahead of any update line.
    EXPECT_EQ("Go.Start", Lines("Go.")[2]);

    go->SetActive(false);
    Step(0.02);
    EXPECT_EQ(2, rec->updates);
    EXPECT_EQ(2, rec->fixedUpdates);
    // Coming back does not repeat Start, nor is the Update missed while inactive made up: the
    // count goes from 2 to 3.
    go->SetActive(true);
    Step(0.02);
    EXPECT_EQ(3, rec->updates);
    EXPECT_EQ(1u, Lines(".Start").size());
}

// Deactivates its own object while it is being created.
class Shy : public Behaviour {
  protected:
    void Awake() override {
        Note("Shy.Awake");
        // Switching off in the middle of activation cancels what is left of it: Shy's own
        // OnEnable, the Recorder beside it and the child.
        GetGameObject()->SetActive(false);
    }
    void OnEnable() override { Note("Shy.OnEnable"); }
};

TEST_F(LifecycleTest, AHookMayDeactivateItsObjectDuringActivation) {
    GameObject* root = GameObject::Create("Root");
    root->SetActive(false);
    root->AddComponent<Shy>();
    root->AddComponent<Recorder>();
    GameObject::Create("Child", root->GetTransform())->AddComponent<Recorder>();
    root->SetActive(true);
    EXPECT_EQ((Strings{"Shy.Awake"}), Journal());
    EXPECT_FALSE(root->ActiveSelf());
    Journal().clear();
    // The second activation picks up where the first stopped. Shy has had its Awake and only gets
    // OnEnable, or it would switch the object off again; the others now get their first Awake.
    root->SetActive(true);
    EXPECT_EQ(
        (Strings{"Shy.OnEnable", "Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}),
        Journal());
}

// The exception's text ends up at the end of the logged message, after the hook and the object's
// name.
class Faulty : public Behaviour {
  protected:
    void Awake() override { throw std::runtime_error("no water"); }
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionsFromHooksAreLoggedAndTheOthersStillRun) {
    GameObject* go = GameObject::Create("Pump");
    go->SetActive(false);
    go->AddComponent<Faulty>();
    auto* rec = go->AddComponent<Recorder>();
    go->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Awake of 'Pump': no water"));
    EXPECT_EQ((Strings{"Pump.Awake", "Pump.OnEnable"}), Journal());
    Step();
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Update of 'Pump': boom"));
    // One error from Awake and one from each of the two steps: a component that throws stays
    // enabled and is called again in the next frame.
    EXPECT_EQ(3, log.Count(LogLevel::Error));
    EXPECT_EQ(2, rec->updates);
}

TEST_F(LifecycleTest, AtTimeScaleZeroUpdatesRunWithDeltaZeroAndFixedStepsStop) {
    GameObject* go = GameObject::Create("Go");
    auto* rec = go->AddComponent<Recorder>();
    Step(0.05);
    EXPECT_EQ(2, rec->fixedUpdates);
    // At scale zero a step of 0.5 s adds no game time, so no fixed step falls due, but Update and
    // LateUpdate still run once. Only the unscaled delta shows the real 0.5.
    Time::SetTimeScale(0.0f);
    Step(0.5);
    EXPECT_EQ(2, rec->updates);
    EXPECT_EQ(2, rec->lateUpdates);
    EXPECT_EQ(2, rec->fixedUpdates);
    EXPECT_EQ(0.0f, Time::DeltaTime());
    EXPECT_FLOAT_EQ(0.5f, Time::UnscaledDeltaTime());
}

// Notes what it sees of the clocks and of the fixed step.
class Clockwatch : public Behaviour {
  public:
    std::vector<float> fixedDeltas;
    std::vector<float> times;

  protected:
    // Reads the same DeltaTime that Update would use; during a fixed step it has to give the fixed
    // length instead of the frame's.
    void FixedUpdate() override { fixedDeltas.push_back(Time::DeltaTime()); }
    void Update() override { times.push_back(Time::GameTime()); }
};

TEST_F(LifecycleTest, FixedStepsCatchUpWithGameTimeAndSeeTheFixedDelta) {
    auto* watch = GameObject::Create("Watch")->AddComponent<Clockwatch>();
    // Set explicitly because the counts below depend on it. The second step has 0.01 + 0.03 = 0.04
    // s to use up, which is two fixed steps; the third has only 0.01 s.
    Time::SetFixedDeltaTime(0.02f);
    Step(0.05);  // two steps, 0.01 s carried over
    Step(0.03);  // two more
    Step(0.01);  // none
    EXPECT_EQ(4u, watch->fixedDeltas.size());
    EXPECT_FLOAT_EQ(0.02f, watch->fixedDeltas[0]);
    // Four steps of 0.02 make 0.08, while game time is 0.05 + 0.03 + 0.01 = 0.09. The difference
    // is the time still waiting for a fixed step.
    EXPECT_FLOAT_EQ(0.08f, Time::FixedTime());
    EXPECT_FLOAT_EQ(0.09f, watch->times.back());
    EXPECT_EQ(1u, Lifecycle::UpdatedCount());
}

}  // namespace
}  // namespace tw::testing
