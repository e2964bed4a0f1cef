#pragma once

#include "game/islandgen/PerlinNoise.h"

namespace Skerrow {

// Improved noise on the plane z = 0, mirrored about both axes.
class PerlinNoise2D : public PerlinNoise {
  public:
    // 0 on every lattice point. A non-finite coordinate gives 0 and one error line.
    float Noise(float x, float y) const;
    // About 0 .. 1.
    float NoiseNormalized(float x, float y) const;
    // The weighted mean of octaves normalised to about -1 .. 1; no octaves give 0.
    float Octave(float x, float y, int octaves, float persistence) const;

    // Noise without the log line; rNonFinite is set when a coordinate is not finite.
    static float NoiseOrZero(float x, float y, bool& rNonFinite);
    // ((n + 0.69) / 1.483) x 2 - 1 in single precision.
    static float Signed(float n) { return ((n + 0.69f) / 1.483f) * 2.0f - 1.0f; }
};

}  // namespace Skerrow
