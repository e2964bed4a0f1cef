#pragma once

namespace Skerrow::Voxel {

// Registers the voxel classes (and the engine and framework classes they name).
void RegisterVoxelTypes();

}  // namespace Skerrow::Voxel
