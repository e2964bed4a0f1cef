/*
 * Turns the profile's wave lists into shader-ready vectors for one moment: direction times wave
 * number, phase and amplitude.
 */
#include "engine/render/WaveProfile.h"

#include <cmath>

#include "engine/core/Math.h"

namespace tw {

namespace {
constexpr double kGravity = 9.81;
constexpr double kTwoPi = 6.283185307179586;

template <size_t N>
void Fill(const std::array<WaveComponent, N>& waves, double time, float height, float speed,
          detail::glsl::vec4* out) {
    float total = 0.0f;
    for (const auto& w : waves)
        total += std::fabs(w.weight);
    for (size_t i = 0; i < N; ++i) {
        const WaveComponent& w = waves[i];
        float length = w.wavelength > 1e-3f ? w.wavelength : 1e-3f;
        double k = kTwoPi / length;
        // Deep-water waves: a length of 42 m gives k of about 0.15 and omega of about 1.21, so
        // crests run at some 8.1 m/s.
        double omega = std::sqrt(kGravity * k) * speed;
        // In double and wrapped, so that the phase keeps its precision over long runs.
        double phase = std::fmod(static_cast<double>(w.phase) - omega * time, kTwoPi);
        float rad = w.directionDegrees * Mathf::Deg2Rad;
        // Weights are shares of their sum: the default swell adds up to 2.25, so at height 0.5 its
        // first wave gets about 0.22. All-zero weights give flat water.
        float amplitude = total > 0.0f ? height * std::fabs(w.weight) / total : 0.0f;
        out[i] = {static_cast<float>(k) * std::cos(rad), static_cast<float>(k) * std::sin(rad),
                  static_cast<float>(phase), amplitude};
    }
}
}  // namespace

WaveKernel WaveProfile::Kernel(double time, float height) const {
    WaveKernel k;
    // A negative or non-finite height becomes 0, which flattens the ripples too.
    float h = std::isfinite(height) && height > 0.0f ? height : 0.0f;
    Fill(swell, time, h, speed, k.tw_Swell);
    Fill(ripple, time, h * rippleStrength, speed, k.tw_Ripple);
    return k;
}

}  // namespace tw
