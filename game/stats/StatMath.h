#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace Game::Tidewend::StatMath {

// Stat sums are unbounded, so integer arithmetic saturates instead of overflowing,
// and float-to-int conversions clamp (NaN reads as 0) instead of being undefined.

inline int32_t Saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
inline int32_t Add(int32_t a, int32_t b) {
    return Saturate(int64_t{a} + int64_t{b});
}
inline int32_t Sub(int32_t a, int32_t b) {
    return Saturate(int64_t{a} - int64_t{b});
}

namespace detail {
// True when v lies inside the int range, so the engine's conversions are defined.
inline bool InIntRange(float v) {
    return v > -2147483648.0f && v < 2147483648.0f;
}
inline int32_t OutOfRange(float v) {
    if (std::isnan(v))
        return 0;
    return v > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}
}  // namespace detail

// Nearest integer, halves to even, of the single-precision value.
inline int32_t Round(float v) {
    return detail::InIntRange(v) ? tw::Mathf::RoundToInt(v) : detail::OutOfRange(v);
}
inline int32_t Ceil(float v) {
    return detail::InIntRange(v) ? tw::Mathf::CeilToInt(v) : detail::OutOfRange(v);
}
inline int32_t Floor(float v) {
    return detail::InIntRange(v) ? tw::Mathf::FloorToInt(v) : detail::OutOfRange(v);
}

}  // namespace Game::Tidewend::StatMath
