/*
 * Converts rotations between quaternions, Euler angles and direction vectors, blends them, and
 * builds, chains, applies and inverts 4x4 matrices. The functions keep no shared state, so they
 * can be called in any order. Matrices are flat arrays of 16 floats, column by column: the element
 * at row r, column c is m[c * 4 + r]. TRS writes that layout and the product and the two Multiply
 * methods index by it, so a change of layout must reach all of them together.
 */
#include "engine/core/Math.h"

namespace tw {

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation = Ry * Rx * Rz.
    Quaternion q = Normalized();
    // The sine of the x angle. Rounding can carry it just past 1, where asin would return NaN,
    // hence the clamp.
    float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    // Beyond 0.9999 (x within about 0.8 degrees of straight up or down) y and z turn about the
    // same axis and cannot be told apart. The other branch then gives the whole turn to y and sets
    // z to 0.
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    }
    auto wrap = [](float d) {
        // fmod keeps the sign of its input, so negative angles need one more turn: -90 becomes
        // 270.
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

// Builds three perpendicular axes from the two vectors and converts that matrix to a quaternion.
// Forward is met exactly, while `up` only settles the roll around it. A forward that normalises to
// zero gives the identity.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0)
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0) {
        // Forward parallel to up: pick any perpendicular right vector.
        r = Vector3::Cross(Vector3::Forward(), f).Normalized();
        // Still zero when forward also lies along Forward(), so a fixed right vector is the last
        // resort.
        if (r.SqrMagnitude() == 0)
            r = Vector3::Right();
    }
    // Already of unit length, since f and r are perpendicular unit vectors.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1. Each branch solves first for a component that is large enough to
    // divide by. A half turn about y has diagonal (-1, 1, -1) and trace -1, so dividing by w would
    // divide by zero; the m11 branch gets s = 4 and y = 1 instead.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Turns at constant speed from a to b, with t clamped to 0..1. Both inputs must be of unit length,
// as the dot product is used as a cosine and the last return does not normalise.
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal inputs make sin(th) almost zero, so blend linearly there. This also keeps a dot
    // product rounded above 1 away from acos.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s;
    float wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const float lf = from.Magnitude();
    const float lt = to.Magnitude();
    if (lf <= 1e-6f || lt <= 1e-6f)
        return Identity();
    const Vector3 a = from / lf;
    const Vector3 b = to / lt;
    const float d = Vector3::Dot(a, b);
    // For opposite vectors both the cross product and 1 + d vanish, leaving nothing to normalise.
    if (d < -1.0f + 1e-6f) {
        // Any axis perpendicular to `from` will do; take the one nearest the x or z axis.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::Forward(), a);
        axis = axis.Normalized();
        // A half turn: the cosine of half the angle, w, is 0.
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half the angle without trigonometry: (1 + cos, sin * axis), normalised.
    const Vector3 c = Vector3::Cross(a, b);
    // Perpendicular inputs have d = 0 and a unit c, so w and the axis part both become 0.707, a 90
    // degree turn.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

// Cheaper than Slerp, with the same path and ends, but the turning speed varies along the way.
Quaternion Quaternion::Nlerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0)
        b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
}

// Each of the first three columns is an axis scaled and then rotated, and the fourth is the
// translation. Points are therefore scaled first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3(s.x, 0, 0);
    Vector3 cy = r * Vector3(0, s.y, 0);
    Vector3 cz = r * Vector3(0, 0, s.z);
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    for (int i = 0; i < 16; ++i)
        out.m[i] = v[i];
    return out;
}

// The product applies `o` first and this matrix second.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + r] * o.m[c * 4 + k];
            out.m[c * 4 + r] = sum;
        }
    }
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // w stays 1 for matrices made by TRS, so only projective ones pay for the divide. A w of 0 has
    // no finite point and returns the undivided values.
    if (w != 0 && w != 1)
        return {x / w, y / w, z / w};
    return {x, y, z};
}

// Leaves out the translation column, as suits directions and offsets; scale still changes the
// length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Cofactor method: `inv` collects the transposed cofactors, which are then divided by the
// determinant. It makes no assumption about the bottom row, so projective matrices work too.
Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors just computed. For a TRS matrix this is the product of the scales: (2,
    // 3, 4) gives 24.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // A matrix that flattens space, such as a TRS with one scale of 0, has no inverse; the caller
    // gets a default-constructed matrix and no error.
    if (det == 0)
        return out;
    float id = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        out.m[i] = inv[i] * id;
    return out;
}

}  // namespace tw
