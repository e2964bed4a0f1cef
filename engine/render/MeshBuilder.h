#pragma once

#include <string>

#include "engine/core/Math.h"

namespace tw {

class Mesh;

// Low-poly solids made by code, flat shaded (each face has its own vertices, normal and
// texture coordinates), centred on the origin with y up, triangles wound so that the normal
// of (a, b, c), the cross product of b - a and c - a, points outwards. Each mesh is named
// like any other and owned by the render asset store. A size that is not positive and
// finite gives no mesh (logged); counts below their minimum are raised to it.
class MeshBuilder {
  public:
    static Mesh* Box(std::string name, Vector3 size);
    // A ramp: full height at +z, falling to the bottom edge at -z.
    static Mesh* Wedge(std::string name, Vector3 size);
    // At least 3 segments.
    static Mesh* Cylinder(std::string name, float radius, float height, int segments);
    // The base at -height / 2, the tip at +height / 2.
    static Mesh* Cone(std::string name, float radius, float height, int segments);
    // At least 3 segments around and 2 rings from pole to pole.
    static Mesh* Sphere(std::string name, float radius, int segments, int rings);
    // Total height along y, caps included (at least 2 * radius); `capRings` (at least 1)
    // per half sphere.
    static Mesh* Capsule(std::string name, float radius, float height, int segments, int capRings);
};

}  // namespace tw
