#pragma once

#include <cmath>

// The few shader-language types and functions that the shared shader texts use, so that
// the engine can compile those texts as they are.
namespace tw::detail::glsl {

struct vec2 {
    float x = 0.0f, y = 0.0f;
    constexpr vec2() = default;
    constexpr vec2(float x_, float y_) : x(x_), y(y_) {}
};

struct vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    constexpr vec3() = default;
    constexpr vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

struct vec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    constexpr vec4() = default;
    constexpr vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

inline float sin(float a) {
    return std::sin(a);
}
inline float cos(float a) {
    return std::cos(a);
}

}  // namespace tw::detail::glsl
