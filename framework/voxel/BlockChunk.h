#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/voxel/Block.h"
#include "framework/voxel/Vector3Int.h"
#include "framework/voxel/VoxelSetting.h"

namespace Skerrow::Voxel {

// A cube of Size^3 unit blocks centred on its object, drawn and collided as one mesh of
// the faces that border empty cells.
class BlockChunk : public tw::Behaviour {
  public:
    // Sizes beyond this make no blocks: pick ids are floats, exact only to 2^24 blocks.
    static constexpr int32_t kMaxSize = 255;

    tw::Ref<VoxelSetting> Data;
    // Kept odd by the editor, so that the centre is a block.
    int32_t Size = 15;
    // [x][y][z] by index, flattened; the same blocks as Store.
    std::vector<std::shared_ptr<Block>> Maps;
    // x outermost, then y, then z.
    std::vector<std::shared_ptr<Block>> Store;
    tw::Ref<tw::Mesh> MeshData;
    tw::Ref<tw::MeshFilter> Filter;
    tw::Ref<tw::MeshRenderer> Renderer;
    tw::Ref<tw::MeshCollider> Collider;

    // Inline: meshing asks six times per block.
    bool IsValidIndex(const Vector3Int& rIndex) const {
        return rIndex.x >= 0 && rIndex.x < Size && rIndex.y >= 0 && rIndex.y < Size &&
               rIndex.z >= 0 && rIndex.z < Size;
    }
    Vector3Int IndexToPosition(const Vector3Int& rIndex) const {
        const int32_t half = Size / 2;
        return {rIndex.x - half, rIndex.y - half, rIndex.z - half};
    }
    Vector3Int PositionToIndex(const Vector3Int& rPosition) const {
        const int32_t half = Size / 2;
        return {rPosition.x + half, rPosition.y + half, rPosition.z + half};
    }
    // The block at that index of Maps, or null outside the chunk or before a map exists.
    Block* GetBlock(const Vector3Int& rIndex) const {
        // One unsigned compare per axis also refuses negative indices.
        const uint32_t s = Size > 0 ? static_cast<uint32_t>(Size) : 0;
        const uint32_t x = static_cast<uint32_t>(rIndex.x), y = static_cast<uint32_t>(rIndex.y),
                       z = static_cast<uint32_t>(rIndex.z);
        if (x >= s || y >= s || z >= s)
            return nullptr;
        const size_t i = (static_cast<size_t>(x) * s + y) * s + z;
        return i < Maps.size() ? Maps[i].get() : nullptr;
    }

    // New blocks for every cell; a Size outside 1..kMaxSize makes none, with an error.
    void CreateBlockMap();
    void RefreshBlockMesh();
    void FilFull(const std::shared_ptr<BlockData>& rData);
    void FilPoint(const std::shared_ptr<BlockData>& rData);
    void FilPlane(const std::shared_ptr<BlockData>& rData);
    void SetBlockDataFromPosition(const Vector3Int& rPosition,
                                  const std::shared_ptr<BlockData>& rData);

    // The editor's change notification (no editor exists; tests call it).
    void OnValidate();

  protected:
    void Awake() override;
    // Disables the current collider, and after 0.1 s of game time enables the chunk's.
    static tw::Routine RefreshCollider(tw::Ref<BlockChunk> rSelf);
    void RestoreMaps();

  private:
    bool SizeUsable() const { return Size > 0 && Size <= kMaxSize; }
};

}  // namespace Skerrow::Voxel
