#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSource.h"

namespace tw {

// A clock that moves only when told: tests and fixed-step runs. Advancing moves real
// time and the wall clock together.
class ManualTimeSource final : public TimeSource {
  public:
    explicit ManualTimeSource(DateTime wallStart = DateTime(2024, 1, 1))
        : mWall(wallStart.Ticks()) {}

    void Advance(double seconds);
    void AdvanceNanoseconds(int64_t nanoseconds);
    // Sets the wall clock alone (real time does not move).
    void SetWallClock(DateTime wall) { mWall = wall.Ticks(); }

    int64_t RealNanoseconds() override { return mReal; }
    int64_t LocalWallTicks() override { return mWall; }

  private:
    int64_t mReal = 0;
    int64_t mWall;
    int64_t mWallRemainderNs = 0;
};

}  // namespace tw
