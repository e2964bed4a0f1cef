#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Game::Tidewend {

// An integer 3D index (of an ocean chunk, for one).
struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    bool operator==(const Vector3Int&) const = default;
};

struct Vector3IntHash {
    size_t operator()(const Vector3Int& v) const {
        size_t h = std::hash<int32_t>()(v.x);
        h = h * 1000003u ^ std::hash<int32_t>()(v.y);
        return h * 1000003u ^ std::hash<int32_t>()(v.z);
    }
};

}  // namespace Game::Tidewend
