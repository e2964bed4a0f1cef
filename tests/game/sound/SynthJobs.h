#pragma once

#include <utility>
#include <vector>

#include "game/sound/AudioClipLibrary.h"

namespace Game::Tidewend::Testing {

// Holds the clip library's jobs until the test runs them, on its own thread; what is still
// held at the end is run then, so that no clip is left waiting for the next test.
class HeldSynthJobs {
  public:
    HeldSynthJobs() {
        AudioClipLibrary::SetExecutor(
            [this](AudioClipLibrary::Job rJob) { mJobs.push_back(std::move(rJob)); });
    }
    ~HeldSynthJobs() {
        AudioClipLibrary::SetExecutor(nullptr);
        RunAll();
    }
    HeldSynthJobs(const HeldSynthJobs&) = delete;
    HeldSynthJobs& operator=(const HeldSynthJobs&) = delete;

    size_t Count() const { return mJobs.size(); }
    void RunAll() {
        std::vector<AudioClipLibrary::Job> jobs = std::move(mJobs);
        mJobs.clear();
        for (AudioClipLibrary::Job& job : jobs)
            job();
    }

  private:
    std::vector<AudioClipLibrary::Job> mJobs;
};

// Makes the library's clips within the call that asks for them, so that tests of what
// happens to a clip once it exists see it ready.
class InlineSynthJobs {
  public:
    InlineSynthJobs() {
        AudioClipLibrary::SetExecutor([](AudioClipLibrary::Job rJob) { rJob(); });
    }
    ~InlineSynthJobs() { AudioClipLibrary::SetExecutor(nullptr); }
    InlineSynthJobs(const InlineSynthJobs&) = delete;
    InlineSynthJobs& operator=(const InlineSynthJobs&) = delete;
};

}  // namespace Game::Tidewend::Testing
