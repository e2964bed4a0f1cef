#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"

namespace Game::Tidewend::Bench {

inline const char* FrameStepName(tw::FrameStep eStep) {
    static constexpr const char* kNames[tw::kFrameStepCount] = {
        "Input",    "Script",  "FixedUpdate", "Physics",  "Contacts", "Update",
        "Routines", "Animate", "LateUpdate",  "UiSettle", "Draw",     "EndOfFrame"};
    return kNames[static_cast<int>(eStep)];
}

// Splits frames by step. Its callbacks are added last, so they run after the engine's work
// and every other callback of their step: a step's share runs from the end of the step
// before (or the frame's start) to the end of its own callbacks, which puts the engine's
// work between two steps (scene loads, the interface's events, the destruction queue) into
// the later one. The fixed steps of a frame add up.
class FrameStepTimer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FrameStepTimer(tw::Application& rApp) : mApp(rApp) {
        for (int i = 0; i < tw::kFrameStepCount; ++i)
            mTokens[i] =
                rApp.AddStepCallback(static_cast<tw::FrameStep>(i), [this, i] { Mark(i); });
    }
    ~FrameStepTimer() {
        for (int token : mTokens)
            mApp.RemoveStepCallback(token);
    }
    FrameStepTimer(const FrameStepTimer&) = delete;
    FrameStepTimer& operator=(const FrameStepTimer&) = delete;

    // One frame, timed; returns its milliseconds.
    double Frame() {
        const Clock::time_point begin = Clock::now();
        mLast = begin;
        mTiming = true;
        mApp.Frame();
        mTiming = false;
        const double ms = Ms(begin, Clock::now());
        mFrames.push_back(ms);
        return ms;
    }

    // Milliseconds a frame, averaged over the frames timed.
    double StepMean(int nStep) const {
        return mFrames.empty() ? 0.0 : mSteps[nStep] / static_cast<double>(mFrames.size());
    }
    const std::vector<double>& Frames() const { return mFrames; }

  private:
    static double Ms(Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    }
    // Frames run past the timer are not counted.
    void Mark(int nStep) {
        if (!mTiming)
            return;
        const Clock::time_point now = Clock::now();
        mSteps[nStep] += Ms(mLast, now);
        mLast = now;
    }

    tw::Application& mApp;
    std::array<int, tw::kFrameStepCount> mTokens{};
    std::array<double, tw::kFrameStepCount> mSteps{};
    std::vector<double> mFrames;
    Clock::time_point mLast;
    bool mTiming = false;
};

}  // namespace Game::Tidewend::Bench
