#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/core/Math.h"

namespace tw {

class Application;

// Plays an input script on game time, which runs on by the frames' unscaled time while the
// game is paused (time scale 0), so that a pausing popup can be answered. In the Script step of
// every frame (FrameStep.h) each action whose stamp the frame's game time has reached fires, in the
// script's order:
//   move / look / attack   through PlayerControls (a tap: begin and end in one frame);
//   key                    ScriptActions::Run;
//   tap / hold / drag      a touch's pointer events into Input: a tap is down and up in
//                          one frame; a hold is down, and up once its time has passed; a
//                          drag goes down at its start, moves along its line once a frame
//                          by the game time gone, and ends with a move to its end and up.
//                          Each takes the lowest id no scripted touch holds. They reach
//                          Input::PointerEvents() for the interface, after the devices'
//                          input step has fed the on-screen stick;
//   touch                  one event of the named touch;
//   pad                    the gamepad axis in Input (connecting the gamepad);
//   dump                   StateDump::Write to the file;
//   screenshot             the screenshot handler with the file (a warning without one);
// Points in reference units become screen pixels at the interface's scale when their line
// fires; a widget path becomes the widget's centre then (a missing widget: the line is
// skipped with a warning).
//   quit                   Application::Quit: the run ends after this frame.
// A long frame fires everything it passed, in order.
class ScriptPlayer {
  public:
    ScriptPlayer(Application& app, InputScript script);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // When no window feeds the input (headless), the player begins each frame's input
    // itself (Input::BeginFrame), so that its pointer events last one frame, and runs
    // InputAdapter::Update as the window would.
    void SetBeginsInputFrame(bool begins) { mBeginsInputFrame = begins; }
    // Takes the screenshots of the script (the window's: after this frame is drawn).
    void SetScreenshotHandler(std::function<void(const std::string&)> handler) {
        mScreenshot = std::move(handler);
    }

    // Every action fired and no drag under way.
    bool Finished() const;
    size_t FiredCount() const { return mNext; }
    // The move vector the script set last (zero before its first move).
    Vector2 MoveValue() const { return mMove; }

  private:
    struct Drag {
        int pointerId;
        int64_t startNs;
        int64_t durationNs;
        Vector2 from;
        Vector2 to;
        Vector2 last;
    };

    void Step();
    void Fire(const ScriptAction& action, int64_t nowNs);
    // Moves a drag on to `nowNs`; true when it has ended.
    static bool Advance(Drag& drag, int64_t nowNs);
    int FreePointerId() const;
    // The screen pixel of a point of `action` (`path` or else `point`); false when its
    // widget is missing (logged).
    bool Resolve(const ScriptAction& action, const std::string& path, Vector2 point,
                 Vector2& screen) const;

    Application& mApp;
    std::function<void(const std::string&)> mScreenshot;
    InputScript mScript;
    size_t mNext = 0;
    std::vector<Drag> mDrags;
    std::vector<int> mHeldTouches;  // by touch lines
    Vector2 mMove;
    int mToken = 0;
    int64_t mPausedNs = 0;  // unscaled time of the frames played while paused
    bool mBeginsInputFrame = false;
};

}  // namespace tw
