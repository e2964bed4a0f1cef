#pragma once

#include "framework/voxel/BlockRT.h"

namespace Skerrow::Voxel {

// Adds no faces (its template shows the block), yet hides its neighbours' faces.
class BlockRTPrefab : public BlockRT {};

}  // namespace Skerrow::Voxel
