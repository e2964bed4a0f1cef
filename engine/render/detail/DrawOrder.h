#pragma once

#include <cmath>

namespace tw::detail {

// Where one renderer goes in a camera's draw list.
struct DrawOrderKey {
    bool transparent = false;
    // Squared distance from the eye to the centre of the renderer's box; read only for
    // translucent draws.
    float distance = 0.0f;
    int program = 0;
    int material = 0;
    int mesh = 0;
};

// Opaque draws first, grouped by program, material and mesh for the fewest state changes;
// then the translucent ones, farthest first, so that each blends over what lies behind it.
inline bool DrawsBefore(const DrawOrderKey& a, const DrawOrderKey& b) {
    if (a.transparent != b.transparent)
        return !a.transparent;
    if (a.transparent) {
        // A distance that is not a number sorts as the nearest, keeping the order strict.
        float da = std::isnan(a.distance) ? -1.0f : a.distance;
        float db = std::isnan(b.distance) ? -1.0f : b.distance;
        if (da != db)
            return da > db;
    }
    if (a.program != b.program)
        return a.program < b.program;
    if (a.material != b.material)
        return a.material < b.material;
    return a.mesh < b.mesh;
}

}  // namespace tw::detail
