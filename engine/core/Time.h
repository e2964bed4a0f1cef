#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/DateTime.h"

namespace tw {

class TimeSource;
class ManualTimeSource;

// The clocks of the game, read from one source once per frame and constant within it:
//   game time   scaled time since start; stands still at time scale 0;
//   real time   unscaled time since start; goes on at time scale 0;
//   wall clock  the local date and time;
//   frame count and the fixed step.
// At time scale 0 updates and late updates still run (with a delta of 0); only fixed
// steps stop. Inside a fixed step DeltaTime() gives the fixed delta.
class Time {
  public:
    static float GameTime() { return static_cast<float>(GameTimeAsDouble()); }
    static double GameTimeAsDouble();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float RealtimeSinceStartup() { return static_cast<float>(RealtimeAsDouble()); }
    static double RealtimeAsDouble();
    static DateTime LocalNow();
    // Frames begun so far: 0 before the first, 1 during the first.
    static int FrameCount();

    static float TimeScale();
    // Negative or non-finite scales are refused with an error. Takes effect next frame.
    static void SetTimeScale(float scale);

    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Game time of the current (or last) fixed step.
    static float FixedTime();
    static bool InFixedStep();

    // Caps the game delta of one frame (0: no cap), so that a long stall does not run
    // hundreds of fixed steps.
    static void SetMaximumDeltaTime(float seconds);
    static float MaximumDeltaTime();

    // The engine's side. Restarts every clock at 0 on `source`.
    static void Reset(std::shared_ptr<TimeSource> source);
    // Every frame advances every clock by exactly `seconds` (0 turns it off). Installs a
    // manual source when the current one is not.
    static void SetFixedFrameDelta(double seconds);
    static double FixedFrameDelta();
    static std::shared_ptr<TimeSource> Source();
    static void BeginFrame();
    // True and the step begun while another fixed step is due.
    static bool BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace tw
