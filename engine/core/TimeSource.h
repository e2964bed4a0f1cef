#pragma once

#include <cstdint>

namespace tw {

// Where every clock of the engine comes from. The time service reads it once per frame;
// tests install a ManualTimeSource and say exactly how much time passes.
class TimeSource {
  public:
    virtual ~TimeSource() = default;
    // A monotonic clock in nanoseconds (any origin).
    virtual int64_t RealNanoseconds() = 0;
    // The local civil time in ticks of 100 ns since 0001-01-01 (see DateTime).
    virtual int64_t LocalWallTicks() = 0;
};

}  // namespace tw
