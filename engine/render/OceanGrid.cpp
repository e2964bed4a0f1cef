/*
 * Generates a flat disc of triangles whose rings lie further apart the further out they are.
 * ForQuality picks the counts and the first spacing, Make places the points and joins them, and
 * RingRadii solves for the growth that makes the last ring land on the wanted radius. The results
 * depend only on the arguments.
 */
#include "engine/render/OceanGrid.h"

#include <algorithm>
#include <cmath>

namespace tw {

std::vector<float> OceanGrid::RingRadii(int rings, float firstSpacing, float radius) {
    rings = std::max(rings, 1);
    std::vector<float> r(static_cast<size_t>(rings) + 1, 0.0f);
    double d = std::max(static_cast<double>(firstSpacing), 1e-3);
    // The radius is raised to at least the length of evenly spaced rings, so growth never falls
    // below 1, where the search starts. For instance 40 rings from 0.6 reach at least 24.
    double target = std::max(static_cast<double>(radius), d * rings);
    // Spacing grows by g per ring: d (g^n - 1) / (g - 1) = target; g found by halving.
    auto reach = [&](double g) {
        // At g = 1 the formula would divide zero by zero, so the even-spacing limit is used there.
        return std::fabs(g - 1.0) < 1e-12 ? d * rings : d * (std::pow(g, rings) - 1.0) / (g - 1.0);
    };
    double lo = 1.0, hi = 2.0;
    // Doubles the upper end until it brackets the answer. With d = 1, 3 rings and a radius of 7, g
    // comes out as 2 and the radii as 0, 1, 3, 7.
    while (reach(hi) < target)
        hi *= 2.0;
    for (int i = 0; i < 100; ++i) {
        double mid = 0.5 * (lo + hi);
        (reach(mid) < target ? lo : hi) = mid;
    }
    double g = 0.5 * (lo + hi);
    for (int j = 1; j <= rings; ++j) {
        r[j] = static_cast<float>(
            std::fabs(g - 1.0) < 1e-12 ? d * j : d * (std::pow(g, j) - 1.0) / (g - 1.0));
    }
    // Sets the outer edge exactly, without the rounding left by the search.
    r[rings] = static_cast<float>(target);
    return r;
}

OceanGrid OceanGrid::Make(int segments, int rings, float firstSpacing, float radius) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    OceanGrid grid;
    std::vector<float> radii = RingRadii(rings, firstSpacing, radius);
    grid.offsets.reserve(1 + static_cast<size_t>(segments) * rings);
    grid.offsets.push_back({0.0f, 0.0f});
    for (int j = 1; j <= rings; ++j) {
        for (int s = 0; s < segments; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            grid.offsets.push_back({radii[j] * std::cos(a), radii[j] * std::sin(a)});
        }
    }
    auto ring = [&](int j, int s) -> uint32_t {
        // Index 0 is the centre, so ring 1 starts at 1. With 64 segments ring(2, 0) is 65, and
        // ring(1, 64) wraps to 1 to close the circle.
        return 1u + static_cast<uint32_t>((j - 1) * segments + (s % segments));
    };
    for (int s = 0; s < segments; ++s) {
        // With offsets laid out as x and z, this order makes the cross product point up +y; the
        // two triangles of each quad below keep the same winding.
        grid.indices.insert(grid.indices.end(), {0u, ring(1, s + 1), ring(1, s)});
    }
    for (int j = 2; j <= rings; ++j) {
        for (int s = 0; s < segments; ++s) {
            uint32_t a = ring(j - 1, s), b = ring(j - 1, s + 1), c = ring(j, s), d = ring(j, s + 1);
            grid.indices.insert(grid.indices.end(), {a, b, c, c, b, d});
        }
    }
    return grid;
}

OceanGrid OceanGrid::ForQuality(int qualityLevel, float radius) {
    static constexpr int kSegments[] = {64, 96, 128};
    static constexpr int kRings[] = {40, 56, 80};
    static constexpr float kFirst[] = {0.6f, 0.45f, 0.3f};
    int q = std::clamp(qualityLevel, 0, 2);
    return Make(kSegments[q], kRings[q], kFirst[q], radius);
}

}  // namespace tw
