/*
 * Runs posted jobs one after another on a single thread. Post and Run share the queue under the
 * mutex; the destructor raises the stop flag, and Run returns only once the queue is empty.
 */
#include "engine/nav/detail/NavWorker.h"

#include <utility>

namespace tw::detail {

// mThread is declared last, so the mutex, queue and flag exist before Run touches them.
NavWorker::NavWorker() : mThread([this] { Run(); }) {}

NavWorker::~NavWorker() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mWake.notify_one();
    mThread.join();
}

void NavWorker::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mJobs.push_back(std::move(job));
    }
    mWake.notify_one();
}

void NavWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
            if (mJobs.empty())
                return;
            job = std::move(mJobs.front());
            mJobs.pop_front();
        }
        // Runs unlocked, so Post does not wait for a long job.
        job();
    }
}

}  // namespace tw::detail
