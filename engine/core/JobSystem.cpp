/*
 * Splits a loop into one part per worker, with the caller running part 0 and each pool thread the
 * part of its own index. ParallelFor publishes the loop under mMutex and raises mGeneration;
 * WorkerMain wakes on the change, runs its part and counts mPending down until the caller may
 * return.
 */
#include "engine/core/JobSystem.h"

#include <algorithm>

namespace tw {

namespace {
// Set on the pool's threads and on a caller while its loop runs, so that a nested loop
// runs inline instead of waiting on itself.
thread_local bool tInsideLoop = false;

// For count 10 and 4 parts the ranges are [0,2), [2,5), [5,7) and [7,10). The product is taken in
// 64 bits so that a large count does not overflow; empty ranges are skipped.
void RunPart(const std::function<void(int, int)>& body, int count, int part, int parts) {
    const int begin = static_cast<int>(static_cast<int64_t>(count) * part / parts);
    const int end = static_cast<int>(static_cast<int64_t>(count) * (part + 1) / parts);
    if (begin < end)
        body(begin, end);
}
}  // namespace

JobSystem::JobSystem(int workers) : mWorkers(std::clamp(workers, 1, MaxWorkers)) {
    mThreads.reserve(static_cast<size_t>(mWorkers - 1));
    for (int i = 1; i < mWorkers; ++i)
        mThreads.emplace_back([this, i] { WorkerMain(i); });
}

JobSystem::~JobSystem() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    for (auto& t : mThreads)
        t.join();
}

void JobSystem::ParallelFor(int count, const std::function<void(int, int)>& body) {
    if (count <= 0 || !body)
        return;
    if (mWorkers == 1 || tInsideLoop) {
        // Same parts in the same order as the pool would cut them.
        for (int part = 0; part < mWorkers; ++part)
            RunPart(body, count, part, mWorkers);
        return;
    }
    std::lock_guard call(mCallMutex);
    {
        std::lock_guard lock(mMutex);
        mBody = &body;
        mCount = count;
        mPending = mWorkers - 1;
        ++mGeneration;
    }
    mWake.notify_all();
    tInsideLoop = true;
    RunPart(body, count, 0, mWorkers);
    tInsideLoop = false;
    std::unique_lock lock(mMutex);
    // The threads use the caller's body through a pointer, so returning before the last part ends
    // would leave them with a dangling one.
    mDone.wait(lock, [this] { return mPending == 0; });
    mBody = nullptr;
}

void JobSystem::WorkerMain(int index) {
    tInsideLoop = true;
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int, int)>* body = nullptr;
        int count = 0;
        {
            std::unique_lock lock(mMutex);
            // Comparing generations instead of relying on the notification means a thread that was
            // not yet waiting still picks up the loop.
            mWake.wait(lock, [&] { return mStop || mGeneration != seen; });
            if (mStop)
                return;
            seen = mGeneration;
            body = mBody;
            count = mCount;
        }
        RunPart(*body, count, index, mWorkers);
        {
            std::lock_guard lock(mMutex);
            --mPending;
        }
        // One waiter at most, because mCallMutex admits a single loop at a time.
        mDone.notify_one();
    }
}

JobSystem& JobSystem::Shared() {
    static JobSystem shared(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    return shared;
}

}  // namespace tw
