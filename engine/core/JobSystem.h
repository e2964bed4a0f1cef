#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tw {

// A small pool of fixed workers that runs one split loop at a time. The split depends only
// on the item count and the worker count, never on timing, so a loop whose items write
// disjoint results gives the same bits with any number of workers.
class JobSystem {
  public:
    static constexpr int MaxWorkers = 8;

    // Clamped to 1..MaxWorkers; the calling thread counts as one worker.
    explicit JobSystem(int workers);
    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

    int WorkerCount() const { return mWorkers; }

    // Runs body(begin, end) on the contiguous ranges of [0, count): part k of W covers
    // [count * k / W, count * (k + 1) / W). Returns when every part is done. A call from
    // inside a running body, or while another thread's loop runs, takes its turn; a call
    // from a body runs inline on that thread.
    void ParallelFor(int count, const std::function<void(int begin, int end)>& body);

    // The pool the engine's own loops use: min(MaxWorkers, hardware threads) workers.
    static JobSystem& Shared();

  private:
    void WorkerMain(int index);

    int mWorkers = 1;
    std::vector<std::thread> mThreads;
    std::mutex mCallMutex;  // one loop at a time
    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mDone;
    const std::function<void(int, int)>* mBody = nullptr;
    int mCount = 0;
    uint64_t mGeneration = 0;
    int mPending = 0;
    bool mStop = false;
};

}  // namespace tw
