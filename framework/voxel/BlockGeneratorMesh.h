#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/voxel/Block.h"
#include "framework/voxel/EBlockFace.h"
#include "framework/voxel/Vector3Int.h"

namespace tw {
class Sprite;
}

namespace Skerrow::Voxel {

// Gathers the faces of a pass over blocks into vertex, texture-coordinate and index lists.
// The second coordinates say which block (its pick id) and which face a vertex belongs to.
class BlockGeneratorMesh : public tw::Reflected {
  public:
    float CubeHalfSize = 0.5f;
    bool AllowPickData = true;

    virtual Block* Current() const { return mCurrent; }
    // The block at that position; none here.
    virtual Block* GetBlock(const Vector3Int& rPositon) const;
    // Four corners of the current block, their texture and second coordinates and two
    // triangles. A sprite without a texture gives zero texture coordinates (one error).
    virtual void AddFace(EBlockFace face, const tw::Sprite* rSprite);

    // The first block after construction or Clear() begins a pass.
    void BeginBlock(Block& rBlock, int32_t nPickId);
    void EndBlock() {}
    Block* GetOffsetBlock(int32_t x, int32_t y, int32_t z) const {
        const Block* current = Current();
        if (current == nullptr)
            return nullptr;
        return GetBlock(current->Position + Vector3Int{x, y, z});
    }
    // Inline: meshing asks six times per block. Inside the pass's id grid the id is read
    // straight from it; elsewhere the overridable lookup answers.
    int32_t GetOffsetBlockId(int32_t x, int32_t y, int32_t z) const {
        if (mGridSize > 0 && mCurrent != nullptr && mGridOwner.Get() != nullptr) {
            const uint32_t s = static_cast<uint32_t>(mGridSize);
            const Vector3Int& p = mCurrent->Position;
            const uint32_t i = static_cast<uint32_t>(p.x + mGridHalf + x);
            const uint32_t j = static_cast<uint32_t>(p.y + mGridHalf + y);
            const uint32_t k = static_cast<uint32_t>(p.z + mGridHalf + z);
            if (i < s && j < s && k < s)
                return mGridIds[(static_cast<size_t>(i) * s + j) * s + k];
        }
        const Block* block = GetOffsetBlock(x, y, z);
        return block != nullptr ? block->BlockId() : Block::EmptyId;
    }

    int32_t TopBlockId() const { return GetOffsetBlockId(0, 1, 0); }
    int32_t BottomBlockId() const { return GetOffsetBlockId(0, -1, 0); }
    int32_t FrontBlockId() const { return GetOffsetBlockId(0, 0, 1); }
    int32_t BackBlockId() const { return GetOffsetBlockId(0, 0, -1); }
    int32_t LeftBlockId() const { return GetOffsetBlockId(-1, 0, 0); }
    int32_t RightBlockId() const { return GetOffsetBlockId(1, 0, 0); }
    bool IsTopEmpty() const { return TopBlockId() == kEmpty; }
    bool IsBottomEmpty() const { return BottomBlockId() == kEmpty; }
    bool IsFrontEmpty() const { return FrontBlockId() == kEmpty; }
    bool IsBackEmpty() const { return BackBlockId() == kEmpty; }
    bool IsLeftEmpty() const { return LeftBlockId() == kEmpty; }
    bool IsRightEmpty() const { return RightBlockId() == kEmpty; }

    const std::vector<tw::Vector3>& Vertices() const { return mVertices; }
    const std::vector<tw::Vector2>& UVs() const { return mUVs; }
    const std::vector<tw::Vector2>& UV2s() const { return mUV2s; }
    const std::vector<int32_t>& Triangles() const { return mTriangles; }

    // Empties the lists and keeps their room, so a new pass allocates nothing.
    void Clear();

  protected:
    // Room for every face of nSize^3 blocks.
    void PreallocBuffer(int32_t nSize);
    // Called once at the start of each pass; may take an id grid with UseIdGrid.
    virtual void BeginPass() {}
    // For the rest of the pass, while rOwner lives, the neighbour at position p whose index
    // p + nSize / 2 lies in 0..nSize-1 on each axis has the id at (x * nSize + y) * nSize + z
    // of that index in the grid returned, which the caller fills (nSize^3 ids; none for a
    // size of 0 or less). Only for a generator whose Current and GetBlock agree with it.
    std::vector<int32_t>& UseIdGrid(const tw::Ref<tw::Object>& rOwner, int32_t nSize);
    void UpdateCubeVertex();
    void AddVertices(int32_t a, int32_t b, int32_t c, int32_t d);

    Block* mCurrent = nullptr;
    std::vector<tw::Vector3> mVertices;
    std::vector<tw::Vector2> mUVs;
    std::vector<tw::Vector2> mUV2s;
    std::vector<int32_t> mTriangles;
    std::vector<tw::Vector3> mCubeVertex;
    bool mCubeVertexUpdate = false;
    std::vector<tw::Vector3> mFaceVertex;
    int32_t mPickId = 0;

  private:
    static constexpr int32_t kEmpty = 0;
    bool mWarnedSprite = false;
    bool mPassBegun = false;
    // The pass's id grid; a size of 0 means none.
    tw::Ref<tw::Object> mGridOwner;
    std::vector<int32_t> mGridIds;
    int32_t mGridSize = 0;
    int32_t mGridHalf = 0;
};

}  // namespace Skerrow::Voxel
