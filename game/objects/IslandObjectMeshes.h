#pragma once

#include <cstdint>
#include <string>

namespace tw {
class Mesh;
}

namespace Game::Tidewend {

// The low-poly shapes of the island objects, flat shaded, y up, made by code. Every shape
// with the same arguments has the same vertices; sizes that are not positive give no mesh
// (logged).
class IslandObjectMeshes {
  public:
    // A trunk from y = 0 up to `height`, narrowing from `bottomRadius` to `topRadius`; its
    // axis bends towards +x by `lean` at the top (quadratically, as a palm curves).
    static tw::Mesh* Trunk(const std::string& rName, float bottomRadius, float topRadius,
                           float height, float lean, int segments);
    // A leaf from the origin along +x, widest at a third of its length and pointed, its tip
    // `droop` below its root; visible from both sides.
    static tw::Mesh* Blade(const std::string& rName, float length, float width, float droop);
    // A lumpy stone about `radius` across its middle with a flattened base at y = 0; the seed
    // picks the lumps.
    static tw::Mesh* Rock(const std::string& rName, float radius, float height, uint32_t seed);
};

}  // namespace Game::Tidewend
