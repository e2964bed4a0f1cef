/*
 * Moves a real-time counter and a wall clock forward on request; negative or non-finite steps are
 * logged and change nothing.
 */
#include "engine/core/ManualTimeSource.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

void ManualTimeSource::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Error(Format("A clock cannot move by {0} s", seconds));
        return;
    }
    AdvanceNanoseconds(std::llround(seconds * 1e9));
}

void ManualTimeSource::AdvanceNanoseconds(int64_t nanoseconds) {
    if (nanoseconds < 0) {
        Log::Error("A clock cannot move backwards");
        return;
    }
    mReal += nanoseconds;
    mWallRemainderNs += nanoseconds;
    // A wall tick is 100 ns; the remainder carries over, so two steps of 150 ns give 1 + 2 = 3
    // ticks.
    mWall += mWallRemainderNs / 100;
    mWallRemainderNs %= 100;
}

}  // namespace tw
