#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Game::Tidewend {

// A few threads that run jobs in the order they were given, so that sounds are made away
// from the frame. The threads start with the first job; when none can be made, jobs run on
// the caller (logged once). Ending it drops the jobs not yet begun and waits for those
// running.
class SynthWorkers {
  public:
    explicit SynthWorkers(int nThreads);
    ~SynthWorkers();
    SynthWorkers(const SynthWorkers&) = delete;
    SynthWorkers& operator=(const SynthWorkers&) = delete;

    // A job must not throw: one that does ends the program.
    void Run(std::function<void()> rJob);

  private:
    void Work();

    int mThreadCount;
    std::mutex mLock;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mJobs;
    bool mStopping = false;
    bool mNoThreads = false;  // none could be made: jobs run on the caller
    std::vector<std::thread> mThreads;
};

}  // namespace Game::Tidewend
