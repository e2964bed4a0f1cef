#pragma once

#include <cstdint>

namespace Skerrow::Voxel {

// An integer 3D position or index of a block.
struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    bool operator==(const Vector3Int&) const = default;
    Vector3Int operator+(const Vector3Int& o) const { return {x + o.x, y + o.y, z + o.z}; }
};

}  // namespace Skerrow::Voxel
