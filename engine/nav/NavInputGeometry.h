#pragma once

#include <functional>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace tw {

// Triangles in world space that a navigation tile is built from; three indices per
// triangle, either winding.
struct NavInputGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Appends another set, its indices shifted past the vertices already held.
    void Append(const NavInputGeometry& other) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
        for (int i : other.indices)
            indices.push_back(base + i);
    }
};

// Adds to `out` the triangles of the world that may touch `box` (the physics service
// supplies the colliders' triangles). Runs on the main thread.
using NavGeometrySource = std::function<void(const Bounds& box, NavInputGeometry& out)>;

}  // namespace tw
