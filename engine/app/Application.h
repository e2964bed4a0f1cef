#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/app/FrameStep.h"
#include "engine/core/AppOptions.h"
#include "engine/core/DateTime.h"

namespace tw {

class TimeSource;

// The frame loop (the order of one frame is in FrameStep.h). Making an Application
// starts the engine from a clean state (no objects, no routines, clocks at 0); its end
// runs the quit callbacks once and destroys every object, with the hooks of live ones.
// Tests make one per test, with a manual time source or a fixed frame delta.
class Application {
  public:
    // `source`: the clock; without one, a fixed frame delta from the options or else the
    // system clock. A seed in the options restarts the engine's random numbers from it
    // (logged); with a fixed frame delta and no `source` the wall clock then starts at
    // SeededWallStart(), so that two such runs see the same clocks and draws.
    explicit Application(const AppOptions& options = {},
                         std::shared_ptr<TimeSource> source = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();
    // Where the wall clock of a seeded fixed-step run starts.
    static DateTime SeededWallStart();

    // Runs one frame; false (and nothing runs) once the application has quit.
    bool Frame();
    // Runs `frames` frames (all of them when negative), stopping early on quit. Returns
    // the frames run. With the system clock and a target frame rate it paces itself.
    long Run(long frames);

    // Ends the loop after the current frame (at once between frames).
    static void Quit();
    // Safe inside a signal handler: the loop quits after the current frame.
    static void QuitFromSignal();
    bool HasQuit() const { return mQuit; }
    static bool IsQuitting();

    // Per-step callbacks; a token removes one again.
    int AddStepCallback(FrameStep step, std::function<void()> callback);
    void RemoveStepCallback(int token);
    // Run once when the application quits (modules write what is pending).
    int AddQuitCallback(std::function<void()> callback);
    void RemoveQuitCallback(int token);

    // Frames per second that Run aims at with the system clock (0: no pacing).
    void SetTargetFrameRate(int fps) { mTargetFrameRate = fps; }
    const AppOptions& Options() const { return mOptions; }

  private:
    void RunStep(FrameStep step);
    void RunQuitCallbacks();

    AppOptions mOptions;
    std::vector<std::map<int, std::function<void()>>> mSteps;
    std::map<int, std::function<void()>> mQuitCallbacks;
    int mNextToken = 1;
    int mTargetFrameRate = 60;
    bool mQuitRequested = false;
    bool mQuit = false;
    bool mQuitCallbacksRun = false;
    bool mInFrame = false;
    bool mSystemClock = false;
};

}  // namespace tw
