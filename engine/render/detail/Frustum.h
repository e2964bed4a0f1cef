#pragma once

#include <cmath>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace tw::detail {

// The six planes of a view-projection matrix (OpenGL clip space), pointing inwards.
class Frustum {
  public:
    explicit Frustum(const Matrix4x4& viewProj) {
        // Row r of the column-major matrix.
        auto row = [&](int r, int c) { return viewProj.m[c * 4 + r]; };
        for (int axis = 0; axis < 3; ++axis) {
            for (int side = 0; side < 2; ++side) {
                float s = side == 0 ? 1.0f : -1.0f;
                float* p = mPlanes[axis * 2 + side];
                for (int c = 0; c < 4; ++c)
                    p[c] = row(3, c) + s * row(axis, c);
            }
        }
    }
    // False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& b) const {
        for (const float* p : mPlanes) {
            float d = p[0] * b.center.x + p[1] * b.center.y + p[2] * b.center.z + p[3];
            float r = std::fabs(p[0]) * b.extents.x + std::fabs(p[1]) * b.extents.y +
                      std::fabs(p[2]) * b.extents.z;
            if (d < -r)
                return false;
        }
        return true;
    }

  private:
    float mPlanes[6][4] = {};
};

// The box around a box moved by `m`.
inline Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Bounds out;
    out.center = m.MultiplyPoint(local.center);
    for (int r = 0; r < 3; ++r) {
        float e = std::fabs(m.m[0 * 4 + r]) * local.extents.x +
                  std::fabs(m.m[1 * 4 + r]) * local.extents.y +
                  std::fabs(m.m[2 * 4 + r]) * local.extents.z;
        (r == 0 ? out.extents.x : r == 1 ? out.extents.y : out.extents.z) = e;
    }
    return out;
}

}  // namespace tw::detail
