#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/voxel/BlockData.h"

namespace Skerrow::Voxel {

// A block shown by a scene-object template; it adds no faces to the chunk's mesh.
class BlockPrefabData : public BlockData {
  public:
    tw::Ref<tw::GameObject> Prefab;
};

}  // namespace Skerrow::Voxel
