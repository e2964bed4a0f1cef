#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace tw {

// One line of an input script.
struct ScriptAction {
    enum class Kind {
        Move,
        Look,
        AttackDown,
        AttackUp,
        AttackTap,
        Key,
        Tap,
        Hold,
        Drag,
        Touch,
        Pad,
        Dump,
        Screenshot,
        Quit
    };

    Kind kind = Kind::Quit;
    int64_t timeNs = 0;  // its stamp in nanoseconds of game time (the clocks' own unit)
    Vector2 a;  // move and look value, the point of tap, hold and touch, drag start, pad value (x)
    Vector2 b;  // drag end
    std::string pathA;                        // a widget instead of `a` ("@path" without the "@")
    std::string pathB;                        // a widget instead of `b`
    int64_t durationNs = 0;                   // of a hold or a drag
    std::string name;                         // of a key action, the file of a dump or a screenshot
    int pointerId = 0;                        // of a touch; the GamepadAxis of a pad line
    PointerPhase phase = PointerPhase::Down;  // of a touch
    int line = 0;                             // in its text, from 1
};

// A timed list of input actions read from text, one a line:
//   <seconds> move <x> <y>                        the move action's vector until the next move
//   <seconds> look <dx> <dy>                      one look delta in pixels
//   <seconds> attack down|up|tap                  press, release, or both in one frame
//   <seconds> key <name>                          a named game action (ScriptActions)
//   <seconds> tap <point>                         a touch down and up
//   <seconds> hold <point> <seconds>              a touch down, and up after a duration
//   <seconds> drag <point> <point> <seconds>      a touch drawn in a line over a duration
//   <seconds> touch down|move|up <id> <point>     one event of touch <id> (0 to 99)
//   <seconds> pad leftx|lefty|rightx|righty|lt|rt <value>
//                                                 a gamepad axis (-1 to 1) from now on; the
//                                                 first such line connects the gamepad
//   <seconds> dump <file>                         the state dump written to a file now
//   <seconds> screenshot <file>                   the picture of this frame, as PNG
//   <seconds> quit                                the run ends after that frame
// Stamps are seconds of game time (and of the frames' time while the game is paused), each
// no earlier than the one before. A point is
// "<x> <y>" in the interface's reference units (1280 x 720 at the canvas's scale) from
// the lower left corner, or "@Canvas/Path/To/Widget": that widget's centre when the line
// fires. `#` starts a comment to the end of the line; blank
// lines are skipped.
class InputScript {
  public:
    // Stamps and durations go up to this many seconds.
    static constexpr double kMaxSeconds = 1e9;

    // The whole text, or on the first bad line false with "<source>:<line>: <what>" in
    // `error` and `out` left as it was.
    static bool Parse(std::string_view text, std::string_view source, InputScript& out,
                      std::string& error);
    // The file at `path` (its path names it in errors).
    static bool Load(const std::string& path, InputScript& out, std::string& error);

    const std::vector<ScriptAction>& Actions() const { return mActions; }
    const std::string& Source() const { return mSource; }

  private:
    std::vector<ScriptAction> mActions;
    std::string mSource;
};

}  // namespace tw
