#pragma once

#include <array>

#include "engine/render/WaveKernel.h"

namespace tw {

// One sine wave of the sea: where it runs to, how long it is and its share of the height.
struct WaveComponent {
    float directionDegrees = 0.0f;  // about the up axis, 0 along +x, 90 along +z
    float wavelength = 10.0f;       // metres, above 0
    float weight = 1.0f;            // share of the layer's height
    float phase = 0.0f;             // radians at time 0
};

// The water profile: the shape of the swell and the ripple layer, and their height. The
// waves move at the speed of deep-water waves of their length (times `speed`).
struct WaveProfile {
    // Crest height of the swell above the still level when all its waves meet.
    float waveHeight = 0.5f;
    // Crest height of the ripple layer, as a fraction of waveHeight (calm water is flat).
    float rippleStrength = 0.25f;
    float speed = 1.0f;
    std::array<WaveComponent, kSwellWaveCount> swell{{
        {30.0f, 42.0f, 1.0f, 0.0f},
        {58.0f, 23.0f, 0.6f, 1.3f},
        {4.0f, 13.0f, 0.4f, 2.9f},
        {83.0f, 7.5f, 0.25f, 4.1f},
    }};
    std::array<WaveComponent, kRippleWaveCount> ripple{{
        {41.0f, 3.1f, 1.0f, 0.7f},
        {-22.0f, 1.9f, 0.8f, 2.2f},
        {112.0f, 1.2f, 0.6f, 3.6f},
        {67.0f, 0.7f, 0.4f, 5.0f},
    }};

    // The parameters of the moment `time` (seconds), with `height` in place of waveHeight.
    WaveKernel Kernel(double time, float height) const;
    WaveKernel Kernel(double time) const { return Kernel(time, waveHeight); }
};

}  // namespace tw
