/*
 * Supplies the value types for vectors, rotations, colours, rectangles and matrices, with the
 * scalar helpers they build on. Rotations flow from degrees through AngleAxis into quaternions,
 * which combine by multiplication and are applied to a Vector3 with operator*. Nothing here holds
 * shared state, and the methods defined inline return new values except the compound assignments
 * of Vector3. Degenerate input mostly falls back to a fixed value, such as a zero vector or the
 * identity rotation, rather than dividing by zero.
 */
#pragma once

#include <cmath>

namespace tw {

// Single-precision math in a left-handed, y-up frame (x right, z forward).
// Every operation is written out so that results do not depend on fused multiply-add.

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive (denormal) float, far below the rounding step of ordinary values, so it is
// no use as a general tolerance; see Approximately.
inline constexpr float Epsilon = 1.401298e-45f;
inline float Clamp(float v, float lo, float hi) {
    // NaN fails both comparisons and comes back unchanged. Needs lo <= hi.
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Lerp(float a, float b, float t) {
    // Clamping t keeps the result from extrapolating: Lerp(10, 20, 1.5) gives 20, where
    // LerpUnclamped gives 25.
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Works for descending ranges too: a = 20, b = 10, v = 15 gives -5 / -10 = 0.5. An empty range
    // gives 0 instead of dividing by zero.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand: near 1000 it is about 0.001. The floor of 8 *
    // Epsilon matters at zero, where a relative tolerance would be 0 and the strict comparison
    // below would call 0 and 0 different.
    float m = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    return std::fabs(b - a) < m;
}
// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int RoundToInt(float v) {
    // nearbyint follows the current rounding mode, so halves go to even only in the default mode.
    // As in the two functions below, v must fit an int, since the cast is undefined otherwise.
    return static_cast<int>(std::nearbyint(v));
}
inline int FloorToInt(float v) {
    // The floor must come before the cast, which truncates toward zero: -1.5 gives -2 here, but a
    // bare cast would give -1.
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Exact componentwise comparison, as in the other types here; use a distance or Approximately
    // for computed values.
    bool operator==(const Vector2&) const = default;
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Vector3&) const = default;

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // Vectors of length 1e-5 or less become zero, so callers must be ready for a result that
        // is not of unit length.
        return m > 1e-5f ? *this / m : Zero();
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        // Order matters: Cross(Right, Up) is Forward, and swapping the arguments flips the sign.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};
inline Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Vector4&) const = default;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    bool operator==(const Quaternion&) const = default;

    // The product applies r first and then this rotation, so the factors cannot be swapped.
    Quaternion operator*(Quaternion r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        // Example: 90 degrees about up is q = (0, 0.707, 0), w = 0.707. For v = (0, 0, 1), t is
        // (1.414, 0, 0), t * w adds (1, 0, 0) and Cross(q, t) adds (0, 0, -1), giving (1, 0, 0).
        // The formula assumes a unit quaternion.
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    static Quaternion Inverse(Quaternion q) {
        float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        if (n <= 0)
            return Identity();
        // Dividing by the squared length makes this a true inverse for quaternions that are not of
        // unit length as well.
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.Normalized();
        // A quaternion stores the half angle, because applying it to a vector uses it twice.
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation by z, then x, then y degrees (the editor's Euler convention).
    static Quaternion Euler(float ex, float ey, float ez) {
        // The rightmost factor acts first, so the order of these three calls is what sets the z,
        // x, y sequence.
        return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) *
               AngleAxis(ez, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    Vector3 EulerAngles() const;
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(Quaternion a, Quaternion b) {
        // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding
        // from pushing acos out of its domain, which would give NaN.
        float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
        // Near 1 a tiny error in d becomes a visible angle, so turns below roughly 0.16 degrees
        // read as 0. For a quarter turn d is 0.707, acos gives 45 degrees, and doubling gives 90.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The shortest turn taking the direction of `from` onto that of `to`; the identity
    // when either is (nearly) zero. Opposite directions turn 180 degrees about an axis
    // perpendicular to `from`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Componentwise interpolation along the shorter arc, normalised; t is clamped to
    // [0, 1].
    static Quaternion Nlerp(Quaternion a, Quaternion b, float t);
    Quaternion Normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        // A zero quaternion has no direction to keep, so it becomes the identity.
        return n > 0 ? Quaternion{x / n, y / n, z / n, w / n} : Identity();
    }
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        // Alpha is blended like the other channels; colours are not premultiplied here.
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    bool operator==(const Rect&) const = default;
    bool Contains(Vector2 p) const {
        // The left and low edges are inside, the right and high ones outside, so a point on the
        // border of two adjoining rectangles belongs to one. A zero or negative size contains
        // nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

// Column-major 4x4 matrix (m[column*4+row]), for poses and projections.
struct Matrix4x4 {
    // Starts as the identity. Each group of four is a column, so m[12] is row 0 of the last
    // column.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
};

}  // namespace tw
