/*
 * Runs jobs on a small set of threads fed from one queue. Run starts the threads on first use and
 * queues the job, Work takes jobs from the front, and the destructor stops and joins. mLock guards
 * the queue and both flags.
 */
#include "game/sound/SynthWorkers.h"

#include <system_error>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Game::Tidewend {

SynthWorkers::SynthWorkers(int nThreads) : mThreadCount(nThreads > 0 ? nThreads : 1) {}

SynthWorkers::~SynthWorkers() {
    {
        std::lock_guard<std::mutex> guard(mLock);
        // Set under the lock: otherwise a worker that had just tested its condition could miss the
        // wake-up and sleep on, and join would never return.
        mStopping = true;
        mJobs.clear();
    }
    mWake.notify_all();
    for (std::thread& thread : mThreads)
        thread.join();
}

void SynthWorkers::Run(std::function<void()> rJob) {
    if (!rJob)
        return;
    bool runHere = false;
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (mThreads.empty() && !mNoThreads) {
            try {
                for (int i = 0; i < mThreadCount; ++i)
                    mThreads.emplace_back([this] { Work(); });
            } catch (const std::system_error& error) {
                tw::Log::Error(tw::Format(
                    "Sounds: no worker thread ({0}); sounds are made where they are asked for",
                    error.what()));
            }
            // If 2 of 4 threads were made before the failure, those 2 serve the queue.
            mNoThreads = mThreads.empty();
        }
        runHere = mNoThreads;
        if (!runHere)
            mJobs.push_back(std::move(rJob));
    }
    if (runHere) {
        rJob();
        return;
    }
    mWake.notify_one();
}

void SynthWorkers::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> guard(mLock);
            mWake.wait(guard, [this] { return mStopping || !mJobs.empty(); });
            if (mStopping)
                return;
            job = std::move(mJobs.front());
            mJobs.pop_front();
        }
        // Runs with the lock released, so other workers can take jobs meanwhile.
        job();
    }
}

}  // namespace Game::Tidewend
