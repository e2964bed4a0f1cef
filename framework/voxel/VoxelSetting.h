#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/resources/DataAsset.h"
#include "framework/voxel/VoxelBlock.h"

namespace Skerrow::Voxel {

// The block kinds of a game and the one material of all chunks.
class VoxelSetting : public tw::DataAsset {
  public:
    std::vector<VoxelBlock> DataTable;
    tw::Ref<tw::Material> AtlasMaterial;

    // The asset was made or loaded. No editor exists, so this and the change notification
    // are called by whoever makes or edits the asset.
    void OnCreate() { RefreshBlock(); }
    void OnValidate() { RefreshBlock(); }

  protected:
    // Each row's Data made or kept to match its TypeName, with the row's Id; a row whose
    // class cannot be resolved is left as it is.
    void RefreshBlock();
};

}  // namespace Skerrow::Voxel
