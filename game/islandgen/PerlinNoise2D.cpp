/*
 * Evaluates gradient noise on a plane and sums it into octaves. NoiseOrZero does the work and
 * reports a bad coordinate through a flag, Noise turns that flag into a log line, and the other
 * methods build on Noise.
 */
#include "game/islandgen/PerlinNoise2D.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Skerrow {

float PerlinNoise2D::NoiseOrZero(float x, float y, bool& rNonFinite) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        rNonFinite = true;
        return 0.0f;
    }
    // Dropping the sign mirrors the noise, so -0.25 samples like 0.25, and meets Cell's need for
    // non-negative input.
    x = std::fabs(x);
    y = std::fabs(y);
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const float xf = x - fx;
    const float yf = y - fy;
    const int32_t xi = Cell(fx);
    const int32_t yi = Cell(fy);
    // At most 255 + 255 = 510, so a + 1 and b + 1 still fit the 512 entries.
    const int32_t a = p[xi] + yi;
    const int32_t b = p[xi + 1] + yi;
    const int32_t h00 = p[p[a]];
    const int32_t h10 = p[p[b]];
    const int32_t h01 = p[p[a + 1]];
    const int32_t h11 = p[p[b + 1]];
    const float u = Fade(std::fmin(xf, 1.0f));
    const float v = Fade(std::fmin(yf, 1.0f));
    const float x1 = Lerp(u, Grad(h00, xf, yf, 0.0f), Grad(h10, xf - 1.0f, yf, 0.0f));
    const float x2 = Lerp(u, Grad(h01, xf, yf - 1.0f, 0.0f), Grad(h11, xf - 1.0f, yf - 1.0f, 0.0f));
    return Lerp(v, x1, x2);
}

float PerlinNoise2D::Noise(float x, float y) const {
    bool nonFinite = false;
    const float n = NoiseOrZero(x, y, nonFinite);
    if (nonFinite)
        tw::Log::Error(
            tw::Format("PerlinNoise2D: noise at ({0}, {1}) is 0: the point is not finite", x, y));
    return n;
}

float PerlinNoise2D::NoiseNormalized(float x, float y) const {
    // The lattice value 0 maps to about 0.465, not to 0.5.
    return (Noise(x, y) + 0.69f) / 1.483f;
}

float PerlinNoise2D::Octave(float x, float y, int octaves, float persistence) const {
    if (octaves <= 0)
        return 0.0f;
    float frequency = 1.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    float weight = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        const float n = Noise(frequency * x, frequency * y);
        weight += amplitude;
        total += amplitude * Signed(n);
        frequency *= 2.0f;
        amplitude *= persistence;
    }
    // Dividing by the summed amplitudes keeps the scale independent of the octave count: 3 octaves
    // at persistence 0.5 weigh 1 + 0.5 + 0.25 = 1.75.
    return total / weight;
}

}  // namespace Skerrow
