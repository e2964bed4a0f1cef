#pragma once

#include <array>
#include <cstdint>

namespace Skerrow {

// Improved Perlin noise helpers in single precision, evaluated exactly in the written order
// so that seeded islands keep their bits.
class PerlinNoise {
  public:
    // The permutation of the published 2002 reference, twice in a row so that p[i + 1] and
    // p[A + 1] never wrap.
    static const std::array<int32_t, 512> p;

    static float Grad(int32_t hash, float x, float y, float z) {
        const int32_t h = hash & 15;
        const float u = h < 8 ? x : y;
        const float v = h < 4 ? y : ((h == 12 || h == 14) ? x : z);
        return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
    }
    static float Grad2(int32_t hash, float x, float y) { return Grad(hash, x, y, 0.0f); }
    static float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
    static float Lerp(float t, float a, float b) { return a + t * (b - a); }

    // The table cell of a floored, non-negative, finite coordinate. Converted through 64 bits:
    // a 32-bit conversion fails past 2^31, and every float from 2^63 on is a multiple of
    // 2^40, whose cell is 0.
    static int32_t Cell(float floored) {
        return floored < 9.22337204e18f ? static_cast<int32_t>(static_cast<int64_t>(floored) & 255)
                                        : 0;
    }
};

}  // namespace Skerrow
