/*
 * Exercises a checkpointer that is given a work function and two page limits and is told the log's
 * size at each commit. A gated fake takes the place of the real work: it notes the mode and thread
 * of a run, then holds that run until the test opens the gate. Tests can thus place commits
 * before, during or after a run without relying on timing. They wait for a run to start through
 * the fake, and for it to finish through the checkpointer's own count.
 */
#include "engine/prefs/detail/WalCheckpointer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tw {
namespace {

using detail::WalCheckpointer;
using Mode = WalCheckpointer::Mode;

constexpr int kPages = 1000;
constexpr int kRestartPages = 4000;
// Only a guard against hanging: nothing here is timed.
constexpr auto kPatience = std::chrono::seconds(30);

// A checkpoint that holds until the test opens the gate, and records how it was run.
class GatedWork {
  public:
    // The run is recorded before the wait, so WaitForStarts can see one that is still held at the
    // gate. Waiting releases the mutex, which lets the test read the records or call Open
    // meanwhile.
    int Run(Mode mode) {
        std::unique_lock lock(mMutex);
        mModes.push_back(mode);
        mThreads.push_back(std::this_thread::get_id());
        mChanged.notify_all();
        // Returns at once if the gate is already open. After kPatience the run goes on regardless,
        // so a failed test ends instead of hanging.
        mChanged.wait_for(lock, kPatience, [this] { return mOpen; });
        // The run's number picks the code, wrapping round: with {13, 0} the first run returns 13,
        // the second 0 and the third 13 again.
        return mResults.empty() ? 0 : mResults[(mModes.size() - 1) % mResults.size()];
    }
    WalCheckpointer::Work Work() {
        // The function captures this, so the GatedWork must outlive the checkpointer; the tests
        // declare it first for that reason.
        return [this](Mode mode) { return Run(mode); };
    }
    void Open() {
        std::lock_guard lock(mMutex);
        mOpen = true;
        mChanged.notify_all();
    }
    bool WaitForStarts(size_t n) {
        std::unique_lock lock(mMutex);
        return mChanged.wait_for(lock, kPatience, [&] { return mModes.size() >= n; });
    }
    // The codes the runs return, in turn.
    void SetResults(std::vector<int> results) { mResults = std::move(results); }
    std::vector<Mode> Modes() {
        std::lock_guard lock(mMutex);
        return mModes;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mMutex);
        return mThreads;
    }

  private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mOpen = false;
    std::vector<Mode> mModes;
    std::vector<std::thread::id> mThreads;
    // Set without the lock, so SetResults has to come before the first commit that can start a
    // run.
    std::vector<int> mResults;
};

// Polls until at least n runs are counted. A run held at the gate has started but does not count
// yet, so this is a later point than WaitForStarts.
bool WaitForRuns(const WalCheckpointer& checkpointer, int n) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (checkpointer.Runs() < n) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(WalCheckpointerTest, AShortLogIsLeftAlone) {
    GatedWork work;
    // Opened beforehand so that a run started by mistake would be recorded without being held up.
    work.Open();
    {
        WalCheckpointer checkpointer(work.Work(), kPages, kRestartPages);
        // The sizes go 1, 38, 75 and so on up to 963, so the limit of 1000 is not reached.
        for (int pages = 1; pages < kPages; pages += 37)
            checkpointer.OnCommit(pages);
    }
    EXPECT_TRUE(work.Modes().empty());
}

TEST(WalCheckpointerTest, TheCommitReturnsWhileTheCheckpointRunsOnAnotherThread) {
    GatedWork work;
    WalCheckpointer checkpointer(work.Work(), kPages, kRestartPages);
    // Were the checkpoint run inside the call, it would hold here until the gate opens.
    checkpointer.OnCommit(kPages);
    ASSERT_TRUE(work.WaitForStarts(1));
    // The gate is still closed, so the run has started but cannot have finished.
    EXPECT_EQ(0, checkpointer.Runs());
    work.Open();
    ASSERT_TRUE(WaitForRuns(checkpointer, 1));
    ASSERT_EQ(1u, work.Threads().size());
    EXPECT_NE(std::this_thread::get_id(), work.Threads()[0]);
}

TEST(WalCheckpointerTest, CommitsDuringACheckpointAreServedByOneMoreRun) {
    GatedWork work;
    std::vector<Mode> modes;
    {
        WalCheckpointer checkpointer(work.Work(), kPages, kRestartPages);
        checkpointer.OnCommit(kPages);
        ASSERT_TRUE(work.WaitForStarts(1));
        // Six commits, from 1013 to 1078 pages, arrive while the first run is held; together they
        // must cause a single further run.
        for (int pages = kPages + 13; pages < kPages + 80; pages += 13)
            checkpointer.OnCommit(pages);
        work.Open();
        ASSERT_TRUE(work.WaitForStarts(2));
    }
    EXPECT_EQ(2u, work.Modes().size());
}

TEST(WalCheckpointerTest, ALogThatKeepsGrowingIsRestarted) {
    struct Case {
        const char* name;
        int pages;
        Mode mode;
    };
    const Case cases[] = {
        {"at the threshold", kPages, Mode::Passive},
        {"just short of restarting", kRestartPages - 1, Mode::Passive},
        {"at the restart size", kRestartPages, Mode::Restart},
        {"far past it", 10 * kRestartPages, Mode::Restart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GatedWork work;
        work.Open();
        WalCheckpointer checkpointer(work.Work(), kPages, kRestartPages);
        checkpointer.OnCommit(c.pages);
        ASSERT_TRUE(WaitForRuns(checkpointer, 1));
        EXPECT_EQ(std::vector<Mode>{c.mode}, work.Modes());
    }
}

TEST(WalCheckpointerTest, TheLatestResultIsKeptForTheWriterToReport) {
    GatedWork work;
    work.SetResults({13, 0});  // a full disk, then room again
    work.Open();
    WalCheckpointer checkpointer(work.Work(), kPages, kRestartPages);
    // Before any run the result reads as zero, the same as after a successful one.
    EXPECT_EQ(0, checkpointer.LastResult());
    checkpointer.OnCommit(kPages);
    ASSERT_TRUE(WaitForRuns(checkpointer, 1));
    // Waiting on the count first matters: the test expects a run's result to be readable once that
    // run is counted.
    EXPECT_EQ(13, checkpointer.LastResult());
    checkpointer.OnCommit(kPages);
    ASSERT_TRUE(WaitForRuns(checkpointer, 2));
    EXPECT_EQ(0, checkpointer.LastResult());
}

}  // namespace
}  // namespace tw
