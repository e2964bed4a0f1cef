#pragma once

#include <cstdint>

namespace Skerrow::Voxel {

// Top +y, Bottom -y, Front +z, Back -z, Left -x, Right +x.
enum class EBlockFace : int32_t { Top = 0, Bottom = 1, Front = 2, Back = 3, Left = 4, Right = 5 };

}  // namespace Skerrow::Voxel
