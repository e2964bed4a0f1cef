/*
 * Checks how coroutines are started and stopped through the static manager and through a handle.
 * The manager keeps one hidden host object, made on first use, outside the scenes that get
 * replaced, and the routines it starts belong to that host. Small routines write into a shared
 * journal, so the expected lists show exactly which steps ran and in what order. A routine runs to
 * its first wait as soon as it is started, and after that advances with Step().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "framework/core/CoroutineHandle.h"
#include "framework/core/CoroutineManager.h"

namespace Skerrow {
namespace {

using testing::Journal;
using testing::Note;

// Notes "<name> <step>" at its start and after each of `frames` frame waits.
tw::Routine Ticker(std::string name, int frames) {
    // The name is a by-value parameter, so it lives in the coroutine's frame and is still valid
    // after the caller's temporary is gone.
    Note(name + " 0");
    for (int i = 1; i <= frames; ++i) {
        co_await tw::WaitForNextFrame{};
        Note(name + " " + std::to_string(i));
    }
}

tw::Routine Waiter(tw::Coroutine other) {
    // Goes on when the other routine ends, whether it ran out or was stopped.
    co_await other;
    Note("waited");
}

class CoroutineManagerTest : public testing::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        tw::SceneManager::RegisterScene("Harbour",
                                        [](tw::Scene& scene) { scene.CreateGameObject("Dock"); });
    }
    void TearDown() override {
        // Taken out before the base class tears down, so the name does not stay registered for
        // later tests.
        tw::SceneManager::UnregisterScene("Harbour");
        SceneTest::TearDown();
    }
    // Root objects named "CoroutineObject" in the scene that keeps objects through loads.
    static int HostCount() {
        int count = 0;
        // Looks only at root objects, and counts by name instead of through the manager's
        // reference, so a second host left behind would be noticed.
        for (tw::GameObject* root : tw::SceneManager::KeptThroughLoadsScene()->GetRootGameObjects())
            if (root->GetName() == "CoroutineObject")
                ++count;
        return count;
    }
};

TEST_F(CoroutineManagerTest, TheHostIsMadeOnFirstUseAndHidden) {
    // No host may exist before the first Start(); this also shows that none survives from an
    // earlier test.
    EXPECT_FALSE(CoroutineManager::GCoroutineObject);
    tw::Coroutine a = CoroutineManager::Start(Ticker("a", 1));
    tw::Coroutine b = CoroutineManager::Start(Ticker("b", 1));
    ASSERT_TRUE(CoroutineManager::GCoroutineObject);
    // Both ran up to their first wait at once, on one host.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a 0", "b 0"}));
    EXPECT_EQ(HostCount(), 1);
    CoroutineObject* host = CoroutineManager::GCoroutineObject.Get();
    EXPECT_EQ(a.Owner(), host);
    EXPECT_EQ(b.Owner(), host);
    tw::GameObject* go = host->GetGameObject();
    EXPECT_EQ(go->GetName(), "CoroutineObject");
    EXPECT_EQ(go->GetHideFlags(), tw::HideFlags::HideAndDontSave);
    EXPECT_TRUE(go->IsHidden());

    Step();
    // One step resumes both routines, in the order they were started.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a 0", "b 0", "a 1", "b 1"}));
    EXPECT_EQ(CoroutineManager::GCoroutineObject.Get(), host);
}

TEST_F(CoroutineManagerTest, RoutinesKeepRunningAcrossASceneChange) {
    CoroutineManager::Start(Ticker("t", 3));
    CoroutineObject* host = CoroutineManager::GCoroutineObject.Get();
    tw::SceneManager::LoadScene("Harbour");
    Step();
    Step();
    // Checked before the last step, so that "t 3" is known to be written after the scene has
    // changed.
    ASSERT_NE(tw::GameObject::Find("Dock"), nullptr);  // the new scene is in
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"t 0", "t 1", "t 2", "t 3"}));
    EXPECT_EQ(CoroutineManager::GCoroutineObject.Get(), host);
    EXPECT_EQ(HostCount(), 1);
}

TEST_F(CoroutineManagerTest, ADestroyedHostEndsItsRoutinesAndIsReplacedOnTheNextStart) {
    // Five waits, so the routine is far from finished when its host goes.
    tw::Coroutine old = CoroutineManager::Start(Ticker("old", 5));
    CoroutineObject* first = CoroutineManager::GCoroutineObject.Get();
    // Destroys the whole game object, as other code could do. The manager's reference must then
    // test false instead of pointing at a dead host.
    tw::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_FALSE(CoroutineManager::GCoroutineObject);
    Step();
    EXPECT_FALSE(old.IsRunning());

    CoroutineManager::Start(Ticker("new", 1));
    ASSERT_TRUE(CoroutineManager::GCoroutineObject);
    Step();
    // "old" wrote only its first entry: the step after the destruction did not resume it, and the
    // new host did not take it over.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"old 0", "new 0", "new 1"}));
    EXPECT_EQ(HostCount(), 1);
}

TEST_F(CoroutineManagerTest, StopEndsOnlyRoutinesOfTheHost) {
    // Without a host there is nothing to stop.
    CoroutineManager::Stop(tw::Coroutine());
    // Stopping must not create a host as a side effect.
    EXPECT_FALSE(CoroutineManager::GCoroutineObject);

    tw::Coroutine a = CoroutineManager::Start(Ticker("a", 2));
    tw::GameObject* elsewhere = tw::GameObject::Create("Elsewhere");
    // The same component type as the manager's host but on another object, so what counts is the
    // owner and not the type.
    auto* other = elsewhere->AddComponent<CoroutineObject>();
    tw::Coroutine foreign = other->StartCoroutine(Ticker("f", 2));
    CoroutineManager::Stop(foreign);
    CoroutineManager::Stop(tw::Coroutine());
    CoroutineManager::Stop(a);
    Step();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(foreign.IsRunning());
    // "f 1" is there and "a 1" is not: the foreign routine went on while the host's own was
    // stopped.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a 0", "f 0", "f 1"}));
}

TEST_F(CoroutineManagerTest, AHandleStartsAtOnceAndCanBeStoppedOrAwaited) {
    CoroutineHandle handle(Ticker("h", 2));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"h 0"}));
    ASSERT_TRUE(handle.WaitCoroutine());
    // Waits on the handle's routine, which still has two waits ahead of it.
    CoroutineManager::Start(Waiter(handle.WaitCoroutine()));
    Step();
    handle.Stop();
    // A second stop of the same handle must do no harm.
    handle.Stop();
    Step();
    EXPECT_FALSE(handle.WaitCoroutine().IsRunning());
    // There is no "h 2", yet "waited" is there: a stopped routine releases the one that awaits it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"h 0", "h 1", "waited"}));
}

TEST_F(CoroutineManagerTest, AHandleWithoutARoutineDoesNothingOnStop) {
    tw::Routine routine = Ticker("never", 1);
    // Takes the routine away and keeps it without starting it, which is why not even "never 0" is
    // written.
    tw::Routine taken = std::move(routine);
    CoroutineHandle handle(std::move(routine));  // moved from: nothing to start
    EXPECT_FALSE(handle.WaitCoroutine());
    handle.Stop();
    Step();
    EXPECT_TRUE(Journal().empty());
    // Looks at entries of any level, so a warning about the empty routine would fail the test too.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace Skerrow
