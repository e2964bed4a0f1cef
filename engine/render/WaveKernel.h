#pragma once

#include "engine/render/detail/GlslTypes.h"

namespace tw {

namespace detail::glsl {
// The wave parameters of one moment, as the water shader receives them, and the shared
// wave functions of shaders/WaveFunction.glsl: the same text, its uniforms become members.
struct WaveKernel {
#define TW_UNIFORM
#include "engine/render/shaders/WaveFunction.glsl"
#undef TW_UNIFORM
};
}  // namespace detail::glsl

using WaveKernel = detail::glsl::WaveKernel;
inline constexpr int kSwellWaveCount = TW_SWELL_COUNT;
inline constexpr int kRippleWaveCount = TW_RIPPLE_COUNT;

}  // namespace tw
