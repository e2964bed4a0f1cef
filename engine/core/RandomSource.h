#pragma once

#include <cstdint>

namespace tw {

// Raw draws behind the engine's random numbers. The engine has its own generator;
// tests install a scripted one (ScriptedRandom).
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform over [0, 2^32).
    virtual uint32_t NextUInt() = 0;
    // Uniform over [0, 1], both ends included.
    virtual float NextUnit() = 0;
};

}  // namespace tw
