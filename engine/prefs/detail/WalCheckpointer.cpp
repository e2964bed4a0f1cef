/*
 * Commits record the log size and raise a flag under the mutex; the worker clears it and
 * checkpoints with the mutex released, so commits can keep posting.
 */
#include "engine/prefs/detail/WalCheckpointer.h"

namespace tw::detail {

WalCheckpointer::WalCheckpointer(Work work, int pages, int restartPages)
    : mWork(std::move(work)),
      mPages(pages),
      mRestartPages(restartPages),
      mThread([this] { Loop(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_one();
    mThread.join();
}

void WalCheckpointer::OnCommit(int pages) {
    if (pages < mPages)
        return;
    {
        std::lock_guard lock(mMutex);
        mLogPages = pages;
        if (mRequested)
            return;
        mRequested = true;
    }
    mWake.notify_one();
}

void WalCheckpointer::Loop() {
    std::unique_lock lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mRequested || mStop; });
        if (mStop)
            return;
        // Cleared before the work starts, so a commit during the checkpoint requests another run.
        mRequested = false;
        const Mode mode = mLogPages >= mRestartPages ? Mode::Restart : Mode::Passive;
        lock.unlock();
        const int result = mWork(mode);
        // Stored before the count, so a reader that sees the new count sees this result or a later
        // one.
        mLastResult.store(result, std::memory_order_release);
        mRuns.fetch_add(1, std::memory_order_acq_rel);
        lock.lock();
    }
}

}  // namespace tw::detail
