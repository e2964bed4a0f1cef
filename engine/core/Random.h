#pragma once

#include <cstdint>

#include "engine/core/RandomSource.h"

namespace tw {

// The engine's global random numbers for gameplay. Main thread only.
//
// Ranges:
// - Value() and Range(float) include both ends.
// - Range(int min, int max) excludes max; min == max gives min without drawing; when max
//   is below min the result lies in [max + 1, min] (the mirror image, so that a negative
//   weighted total draws in (total, 0] exactly as the seeded generator does).
class Random {
  public:
    // Restarts the engine's own generator from a seed and makes it the active source.
    static void InitState(uint32_t seed);
    // A seed drawn from the operating system, for a run that was given none.
    static uint32_t SystemSeed();

    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);

    // nullptr goes back to the engine's own generator. The source is not owned.
    static void SetSource(RandomSource* source);
    static RandomSource* GetSource();

    // Raw draws taken so far, from whatever source; tests use it to see that nothing was drawn.
    static uint64_t DrawCount();
};

}  // namespace tw
