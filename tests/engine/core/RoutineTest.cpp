/*
 * Exercises routines: coroutines that a behaviour starts and that run in slices between their
 * waits. Starting one runs it at once up to its first wait, and each Step() then resumes those
 * whose wait is over. Lines written through At() carry the frame number, so the journal shows both
 * the order and the frame of a resume. A Guard inside a routine's frame sets a flag when that
 * frame is destroyed, which is how the tests see that stopping a routine, or deactivating or
 * destroying its object, really releases it.
 */
#include "tests/engine/core/EngineFixture.h"

#include <stdexcept>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace tw::testing {
namespace {

using Strings = std::vector<std::string>;

class RoutineTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Behaviour>();
    }
    // Belongs to its game object; a test that destroys the object must not use this pointer
    // afterwards.
    Behaviour* host = nullptr;
};

std::string At(const std::string& what) {
    return what + "@" + std::to_string(Time::FrameCount());
}

// Sets a flag when the routine's frame is destroyed.
struct Guard {
    bool* released;
    // A local's destructor runs however the frame ends: by return, by an exception, or when a
    // suspended routine is destroyed.
    ~Guard() { *released = true; }
};

// The name is taken by value because the routine's frame outlives the call; a reference to the
// caller's temporary would dangle after the first wait.
Routine Frames(std::string name, int frames) {
    Note(At(name + " begins"));
    for (int i = 0; i < frames; ++i) {
        co_await WaitForNextFrame{};
        Note(At(name + " wakes"));
    }
    Note(At(name + " ends"));
}

TEST_F(RoutineTest, StartingRunsUpToTheFirstWait) {
    Coroutine c = host->StartCoroutine(Frames("r", 2));
    EXPECT_EQ((Strings{"r begins@0"}), Journal());
    EXPECT_TRUE(c);
    EXPECT_TRUE(c.IsRunning());
    EXPECT_EQ(host, c.Owner());
    Step();
    Step();
    Step();
    // The end shares frame 2 with the second wake because no wait lies between them; the third
    // Step() finds nothing left to run.
    EXPECT_EQ((Strings{"r begins@0", "r wakes@1", "r wakes@2", "r ends@2"}), Lines("r "));
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(0u, RoutineScheduler::RunningCount());

    Coroutine quick = host->StartCoroutine(Frames("q", 0));
    // The handle is set although the routine is already over: with zero frames it never waits and
    // finishes inside StartCoroutine.
    EXPECT_TRUE(quick);
    EXPECT_FALSE(quick.IsRunning());
}

// Starts a one-frame wait from inside its update.
class Starter : public Behaviour {
  public:
    bool started = false;

  protected:
    void Update() override {
        if (started)
            return;
        started = true;
        Note(At("update"));
        // The routine begins in the middle of frame 1, and the resumes of that same frame must not
        // count its wait as over.
        StartCoroutine(Frames("w", 1));
    }
    void LateUpdate() override { Note(At("late")); }
};

TEST_F(RoutineTest, AOneFrameWaitStartedInAnUpdateResumesInTheNextFrame) {
    GameObject::Create("S")->AddComponent<Starter>();
    Step();
    Step();
    // In frame 2 the wake comes before "late", so next-frame waits resume ahead of the late
    // updates.
    EXPECT_EQ((Strings{"update@1", "w begins@1", "late@1", "w wakes@2", "w ends@2", "late@2"}),
              Journal());
}

Routine WaitsFor(Coroutine other) {
    Note(At("outer waits"));
    co_await other;
    Note(At("outer resumes"));
}

TEST_F(RoutineTest, ARoutineCanWaitForAnother) {
    Coroutine inner = host->StartCoroutine(Frames("inner", 2));
    host->StartCoroutine(WaitsFor(inner));
    for (int i = 0; i < 4; ++i)
        Step();
    // The outer routine resumes in frame 2, the very frame in which the inner one ends, with no
    // extra frame lost.
    EXPECT_EQ((Strings{"inner begins@0", "outer waits@0", "inner wakes@1", "inner wakes@2",
                       "inner ends@2", "outer resumes@2"}),
              Journal());

    // An ended or empty routine is waited for until the next frame only.
    Journal().clear();
    host->StartCoroutine(WaitsFor(inner));
    host->StartCoroutine(WaitsFor(Coroutine()));
    Step();
    EXPECT_EQ((Strings{"outer waits@4", "outer waits@4", "outer resumes@5", "outer resumes@5"}),
              Journal());
}

// A part given as zero is skipped, so a caller can wait on one clock alone.
Routine Timed(std::string name, float gameSeconds, float realSeconds) {
    if (gameSeconds > 0)
        co_await WaitForSeconds{gameSeconds};
    if (realSeconds > 0)
        co_await WaitForSecondsRealtime{realSeconds};
    Note(At(name));
}

TEST_F(RoutineTest, RealTimeWaitsGoOnAtTimeScaleZeroAndGameTimeWaitsDoNot) {
    // Two steps of 0.5 at scale zero add one real second and no game time, so "real" ends in frame
    // 2. "game" gets its second only from frames 3 and 4.
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(Timed("game", 1.0f, 0.0f));
    host->StartCoroutine(Timed("real", 0.0f, 1.0f));
    Step(0.5);
    Step(0.5);
    EXPECT_EQ((Strings{"real@2"}), Journal());
    Time::SetTimeScale(1.0f);
    Step(0.5);
    Step(0.5);  // exactly one game second: it counts
    EXPECT_EQ((Strings{"real@2", "game@4"}), Journal());
}

TEST_F(RoutineTest, WaitsResumeInTheOrderTheyBegan) {
    host->StartCoroutine(Timed("c", 0.0f, 0.3f));
    host->StartCoroutine(Frames("a", 1));
    host->StartCoroutine(Timed("b", 0.0f, 0.1f));
    // Removes "a begins@0", which was noted while starting.
    Journal().clear();
    // One step of 0.5 ends all three waits together, so the order can only come from when they
    // began: c, a, b, not the shorter wait first.
    Step(0.5);
    EXPECT_EQ((Strings{"c@1", "a wakes@1", "a ends@1", "b@1"}), Journal());
}

Routine Guarded(bool* released) {
    Guard g{released};
    Note("guarded begins");
    for (;;) {
        co_await WaitForNextFrame{};
        Note(At("guarded wakes"));
    }
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectButNotWhenTheComponentIsDisabled) {
    bool released = false;
    Coroutine c = host->StartCoroutine(Guarded(&released));
    host->SetEnabled(false);
    Step();
    // One wake while the component is disabled shows that its routine keeps running.
    EXPECT_EQ(1u, Lines("guarded wakes").size());
    host->SetEnabled(true);

    host->GetGameObject()->SetActive(false);
    EXPECT_TRUE(released);
    EXPECT_FALSE(c.IsRunning());
    host->GetGameObject()->SetActive(true);
    Step();
    // Still one: activating the object again does not revive a routine that its deactivation
    // ended.
    EXPECT_EQ(1u, Lines("guarded wakes").size());

    released = false;
    host->StartCoroutine(Guarded(&released));
    Object::DestroyImmediate(host->GetGameObject());
    EXPECT_TRUE(released);
    EXPECT_EQ(0u, RoutineScheduler::RunningCount());
}

TEST_F(RoutineTest, StoppingThroughTheHandle) {
    bool released = false;
    Coroutine c = host->StartCoroutine(Guarded(&released));
    auto* other = GameObject::Create("Other")->AddComponent<Behaviour>();
    other->StopCoroutine(c);  // not its routine
    EXPECT_TRUE(c.IsRunning());
    host->StopCoroutine(c);
    EXPECT_TRUE(released);
    EXPECT_FALSE(c.IsRunning());
    // Stopping an ended routine or an empty handle must do nothing, whether through the behaviour
    // or the scheduler.
    host->StopCoroutine(c);
    host->StopCoroutine(Coroutine());
    RoutineScheduler::Stop(Coroutine());

    released = false;
    host->StartCoroutine(Guarded(&released));
    host->StopAllCoroutines();
    EXPECT_TRUE(released);
}

Routine DeactivatesItself(Ref<Component> self, bool* released) {
    Guard g{released};
    co_await WaitForNextFrame{};
    // The routine is itself running here, so its frame cannot be destroyed under it; the end is
    // put off until the next co_await.
    self->GetGameObject()->SetActive(false);
    Note("still runs to its next wait");
    co_await WaitForNextFrame{};
    Note("never");
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnObjectEndsAtItsNextWait) {
    bool released = false;
    host->StartCoroutine(DeactivatesItself(host, &released));
    Step();
    // Already released after the first Step(): reaching the second wait destroys the frame,
    // without another frame passing.
    EXPECT_TRUE(released);
    Step();
    EXPECT_EQ(0u, Lines("never").size());
    EXPECT_EQ(1u, Lines("still runs").size());
}

Routine Predicates(int* counter) {
    // The predicate keeps a pointer to the caller's counter, which must outlive the routine.
    co_await WaitUntil{[counter] { return *counter >= 2; }};
    Note(At("until"));
    co_await WaitWhile{[counter] { return *counter < 4; }};
    Note(At("while"));
}

TEST_F(RoutineTest, PredicateWaits) {
    int counter = 0;
    host->StartCoroutine(Predicates(&counter));
    for (int i = 0; i < 5; ++i) {
        // Raised before each step, so the counter equals the frame number when the predicates are
        // tested: 2 ends the first wait, 4 the second.
        ++counter;
        Step();
    }
    EXPECT_EQ((Strings{"until@2", "while@4"}), Journal());
}

Routine Operation(std::shared_ptr<AsyncOperation> op) {
    co_await op;
    Note(At("operation done"));
}

TEST_F(RoutineTest, WaitingForAnAsynchronousOperation) {
    auto op = std::make_shared<AsyncOperation>();
    bool called = false;
    op->OnCompleted([&](AsyncOperation&) { called = true; });
    host->StartCoroutine(Operation(op));
    Step();
    Step();
    // The callback runs inside Complete(), while the waiting routine resumes only in the next
    // step, frame 3.
    op->Complete();
    EXPECT_TRUE(called);
    EXPECT_EQ(1.0f, op->Progress());
    Step();
    EXPECT_EQ((Strings{"operation done@3"}), Lines("operation"));
}

Routine EndOfFrame() {
    Note(At("eof waits"));
    co_await WaitForEndOfFrame{};
    Note(At("eof resumes"));
}

class EofStarter : public Behaviour {
  protected:
    void Update() override {
        if (Time::FrameCount() == 1)
            StartCoroutine(EndOfFrame());
    }
    void LateUpdate() override { Note(At("late")); }
};

TEST_F(RoutineTest, AnEndOfFrameWaitResumesAfterTheLateUpdates) {
    GameObject::Create("E")->AddComponent<EofStarter>();
    Step();
    EXPECT_EQ((Strings{"eof waits@1", "late@1", "eof resumes@1"}), Lines("@"));
}

Routine Throws() {
    co_await WaitForNextFrame{};
    throw std::runtime_error("lost the hook");
}

Routine BadPredicate() {
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad test"); }};
}

TEST_F(RoutineTest, ExceptionsEndTheRoutineAndAreLogged) {
    host->StartCoroutine(Throws());
    host->StartCoroutine(BadPredicate());
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in a routine of 'Host': lost the hook"));
    // This exception comes from the predicate and not from the routine's body, so the message
    // names the wait.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in a routine's wait of 'Host': bad test"));
    EXPECT_EQ(0u, RoutineScheduler::RunningCount());
}

Routine Child(bool* released) {
    Guard g{released};
    Note(At("child"));
    co_await WaitForNextFrame{};
    co_await WaitForNextFrame{};
    Note(At("child ends"));
}

Routine Parent(bool* released) {
    // The child is never passed to StartCoroutine; it hangs on its parent's wait, so stopping the
    // parent must destroy the child's frame as well.
    co_await Child(released);
    Note(At("parent resumes"));
}

TEST_F(RoutineTest, NestedRoutinesAreAwaitedAndStopWithTheirParent) {
    bool released = false;
    host->StartCoroutine(Parent(&released));
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ((Strings{"child@0", "child ends@2", "parent resumes@2"}), Journal());

    Journal().clear();
    released = false;
    Coroutine p = host->StartCoroutine(Parent(&released));
    host->StopCoroutine(p);
    EXPECT_TRUE(released);
    EXPECT_EQ(0u, RoutineScheduler::RunningCount());
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartRoutines) {
    host->GetGameObject()->SetActive(false);
    // Calling Frames() only creates the routine; its body runs when it is started. The refused
    // start therefore leaves no "x begins" in the journal.
    Coroutine c = host->StartCoroutine(Frames("x", 1));
    EXPECT_FALSE(c);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "Coroutine couldn't be started because the game object 'Host' is inactive"));
}

}  // namespace
}  // namespace tw::testing
