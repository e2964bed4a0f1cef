#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tw::detail {

// Around calls into the graphics driver: what the driver keeps for itself until the
// process ends is not ours to report as leaked.
class DriverScope {
  public:
#if defined(__SANITIZE_ADDRESS__)
    DriverScope() {
        __lsan_disable();
    }
    ~DriverScope() {
        __lsan_enable();
    }
#else
    DriverScope() {}
    ~DriverScope() {}
#endif
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;
};

}  // namespace tw::detail
