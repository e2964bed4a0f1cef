#pragma once

#include "engine/core/Math.h"

namespace tw::ui {

// A value moving linearly from one colour to another over a duration of game time
// (standing still at time scale 0) or of real time. Read lazily from the frame's clock,
// so nothing has to tick it; a new fade starts from the value read at that moment.
class Fade {
  public:
    // Starts from `from`; a duration of 0 or less lands on `to` at once.
    void Start(Color from, Color to, float duration, bool realTime);
    void Stop() { mActive = false; }
    // The value now, `rest` when no fade ever ran.
    Color Value(Color rest) const;
    // Still moving this frame.
    bool IsRunning() const;

  private:
    double Now() const;

    Color mFrom;
    Color mTo;
    double mStart = 0;
    float mDuration = 0;
    bool mRealTime = false;
    bool mActive = false;
};

}  // namespace tw::ui
