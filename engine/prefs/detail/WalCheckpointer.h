#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tw::detail {

// Runs the checkpoints of a write-ahead log on a thread of its own once a commit has left the
// log at or past a number of pages, so that no write waits for the copy into the database
// or for its syncs. Requests made while a checkpoint runs are served by one more run.
//
// A passive checkpoint never waits for the writer, but the log starts over only when a write
// begins with every page copied; writes that follow each other faster than a checkpoint
// runs keep it growing. Past a larger size the checkpoint therefore restarts the log, which
// makes a write that comes meanwhile wait for it.
class WalCheckpointer {
  public:
    enum class Mode { Passive, Restart };
    // One checkpoint, through a connection that only this thread uses; returns its result
    // code (0 for success).
    using Work = std::function<int(Mode)>;

    WalCheckpointer(Work work, int pages, int restartPages);
    // Lets a running checkpoint finish and ends the thread; a request not yet started is
    // dropped (the owner checkpoints fully when it closes).
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called on the writer's thread after each commit, with the pages now in the log.
    void OnCommit(int pages);
    // Checkpoints finished so far.
    int Runs() const { return mRuns.load(std::memory_order_acquire); }
    // The result code of the latest checkpoint, 0 when it succeeded or none ran.
    int LastResult() const { return mLastResult.load(std::memory_order_acquire); }

  private:
    void Loop();

    const Work mWork;
    const int mPages;
    const int mRestartPages;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mRequested = false;
    bool mStop = false;
    int mLogPages = 0;
    std::atomic<int> mRuns{0};
    std::atomic<int> mLastResult{0};
    // Last, so that it starts once everything it reads exists.
    std::thread mThread;
};

}  // namespace tw::detail
