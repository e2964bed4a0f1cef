#pragma once

#include "engine/core/Math.h"

namespace Skerrow::WorldGenerator {

// One grid vertex as the mesh kernels write it: x, y, z of Position and Normal used.
struct Vertex {
    tw::Vector4 Position;
    tw::Vector4 Normal;
    tw::Vector2 UV;
};
static_assert(sizeof(Vertex) == 40, "the kernels exchange 40-byte vertices without padding");

}  // namespace Skerrow::WorldGenerator
