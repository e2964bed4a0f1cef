/*
 * Keeps a box as centre and half size, deriving its corners on demand and turning changed corners
 * back into that form.
 */
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace tw {

// An axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    // Expects min at or below max on each axis; swapped corners give negative extents, and
    // Contains then finds no point.
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    // Grows the box to hold the point.
    void Encapsulate(Vector3 p) {
        // With x from 0 to 2, a p.x of 4 gives centre 2 and extent 2. A NaN coordinate does not
        // move its axis, since fmin and fmax return the other operand.
        Vector3 lo = Min(), hi = Max();
        SetMinMax({std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)},
                  {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)});
    }
    bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace tw
