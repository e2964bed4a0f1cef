#pragma once

#include <cstddef>

namespace tw::fuzz {

// The largest single allocation made through operator new while a watch is alive (the
// replay driver replaces the global operator new to record it).
class AllocationWatch {
  public:
    AllocationWatch();
    ~AllocationWatch();
    size_t Largest() const;
};

}  // namespace tw::fuzz
