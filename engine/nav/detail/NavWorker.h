#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tw::detail {

// One background thread running jobs in the order posted; joined on destruction after
// the jobs already posted have run.
class NavWorker {
  public:
    NavWorker();
    ~NavWorker();
    NavWorker(const NavWorker&) = delete;
    NavWorker& operator=(const NavWorker&) = delete;

    void Post(std::function<void()> job);

  private:
    void Run();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mJobs;
    bool mStopping = false;
    std::thread mThread;
};

}  // namespace tw::detail
