#pragma once

#include "engine/core/TimeSource.h"

namespace tw {

// The operating system's monotonic clock and local time; only the time service reads it.
class SystemTimeSource final : public TimeSource {
  public:
    int64_t RealNanoseconds() override;
    int64_t LocalWallTicks() override;
};

}  // namespace tw
