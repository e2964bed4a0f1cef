/*
 * Collects the faces of many blocks into flat vertex, UV and triangle buffers. The first
 * BeginBlock after PreallocBuffer or Clear starts a pass and calls BeginPass, where a subclass may
 * fill the id grid through UseIdGrid. After that, each AddFace appends one quad for the current
 * block, whose eight corners are worked out once, at its first face. Clear has to come before the
 * buffers are used for another mesh, or the new faces join the old ones.
 */
#include "framework/voxel/BlockGeneratorMesh.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "framework/voxel/Block.h"

namespace Skerrow::Voxel {

namespace {

// Corner numbers as UpdateCubeVertex lays them out, in the order in which AddFace gives UVs: left
// top, right top, left bottom, right bottom. In each row of the table (b - a) x (c - a) points out
// of the cube; a changed order would turn the face inside out.
struct FaceCorners {
    int32_t a, b, c, d;
};

// Indexed by EBlockFace.
constexpr FaceCorners kFaces[6] = {
    {0, 1, 4, 5},  // Top
    {6, 7, 2, 3},  // Bottom
    {1, 0, 3, 2},  // Front
    {4, 5, 6, 7},  // Back
    {0, 4, 2, 6},  // Left
    {5, 1, 7, 3},  // Right
};

}  // namespace

Block* BlockGeneratorMesh::GetBlock(const Vector3Int& rPositon) const {
    (void)rPositon;
    // The base class knows no neighbours; a subclass with a map overrides this.
    return nullptr;
}

void BlockGeneratorMesh::BeginBlock(Block& rBlock, int32_t nPickId) {
    if (!mPassBegun) {
        mPassBegun = true;
        // Reset before BeginPass, so that a pass which takes no grid does not go on using the last
        // one.
        mGridSize = 0;
        BeginPass();
    }
    mCurrent = &rBlock;
    mPickId = nPickId;
    // The stored corners belong to the previous block.
    mCubeVertexUpdate = false;
}

std::vector<int32_t>& BlockGeneratorMesh::UseIdGrid(const tw::Ref<tw::Object>& rOwner,
                                                    int32_t nSize) {
    const size_t side = nSize > 0 ? static_cast<size_t>(nSize) : 0;
    if (side == 0 || rOwner.Get() == nullptr) {
        mGridSize = 0;
        mGridIds.clear();
        // The list is empty here, so a caller looping over its size writes nothing.
        return mGridIds;
    }
    // Ids from an earlier pass can survive the resize, so the caller must write every entry.
    mGridIds.resize(side * side * side);
    mGridOwner = rOwner;
    mGridSize = nSize;
    mGridHalf = nSize / 2;
    return mGridIds;
}

void BlockGeneratorMesh::PreallocBuffer(int32_t nSize) {
    const size_t side = nSize > 0 ? static_cast<size_t>(nSize) : 0;
    const size_t n = side * side * side;
    mVertices.clear();
    mUVs.clear();
    mUV2s.clear();
    mTriangles.clear();
    // Six faces of 4 vertices make 24 per block, and their 36 indices fit in the 48 reserved. Size
    // 15 reserves room for 81000 vertices.
    mVertices.reserve(24 * n);
    mUVs.reserve(24 * n);
    mUV2s.reserve(24 * n);
    mTriangles.reserve(48 * n);
    mCubeVertex.assign(8, tw::Vector3());
    mFaceVertex.assign(4, tw::Vector3());
    mCubeVertexUpdate = false;
    mPassBegun = false;
    mGridSize = 0;
}

void BlockGeneratorMesh::Clear() {
    mVertices.clear();
    mUVs.clear();
    mUV2s.clear();
    mTriangles.clear();
    mCurrent = nullptr;
    // mWarnedSprite is not reset here, so the missing-sprite error is logged once per generator
    // and not once per pass.
    mCubeVertexUpdate = false;
    mPassBegun = false;
    mGridSize = 0;
}

void BlockGeneratorMesh::UpdateCubeVertex() {
    if (mCubeVertex.size() != 8)
        mCubeVertex.assign(8, tw::Vector3());
    const Block* current = Current();
    const Vector3Int p = current != nullptr ? current->Position : Vector3Int{};
    const float h = CubeHalfSize;
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y),
                z = static_cast<float>(p.z);
    // Bit 0 of k picks +x, bit 1 picks -y and bit 2 picks -z. Corner 5 (binary 101) of a block at
    // {2, 0, 0} is {2 + h, h, -h}.
    for (int k = 0; k < 8; ++k) {
        const float sx = (k & 1) != 0 ? h : -h;
        const float sy = (k & 2) != 0 ? -h : h;
        const float sz = (k & 4) != 0 ? -h : h;
        mCubeVertex[static_cast<size_t>(k)] = {x + sx, y + sy, z + sz};
    }
    mCubeVertexUpdate = true;
}

void BlockGeneratorMesh::AddVertices(int32_t a, int32_t b, int32_t c, int32_t d) {
    if (!mCubeVertexUpdate)
        UpdateCubeVertex();
    if (mFaceVertex.size() != 4)
        mFaceVertex.assign(4, tw::Vector3());
    const int32_t corners[4] = {a, b, c, d};
    for (size_t i = 0; i < 4; ++i) {
        const int32_t k = corners[i];
        // A corner number outside 0..7 still adds a vertex, so a face always has the 4 that its
        // triangles index.
        mFaceVertex[i] = k >= 0 && k < 8 ? mCubeVertex[static_cast<size_t>(k)] : tw::Vector3();
        mVertices.push_back(mFaceVertex[i]);
    }
}

void BlockGeneratorMesh::AddFace(EBlockFace face, const tw::Sprite* rSprite) {
    const int32_t f = static_cast<int32_t>(face);
    if (f < 0 || f > 5) {
        tw::Log::Error("BlockGeneratorMesh: no such face");
        return;
    }
    // Taken before AddVertices grows the list: it is the index of this face's first corner.
    const int32_t v = static_cast<int32_t>(mVertices.size());
    const FaceCorners& corners = kFaces[f];
    AddVertices(corners.a, corners.b, corners.c, corners.d);

    float l = 0, r = 0, b = 0, t = 0;
    const tw::Texture2D* texture = rSprite != nullptr ? rSprite->GetTexture() : nullptr;
    // The size test keeps the divisions below from dividing by zero. A rect at x 32 and 16 wide on
    // a texture 128 wide gives l = 0.25 and r = 0.375. Without a usable texture the face is still
    // added, with all its UVs at 0.
    if (texture != nullptr && texture->Width() > 0 && texture->Height() > 0) {
        const tw::Rect& rect = rSprite->GetRect();
        const float w = static_cast<float>(texture->Width());
        const float hgt = static_cast<float>(texture->Height());
        l = rect.x / w;
        r = (rect.x + rect.width) / w;
        b = rect.y / hgt;
        t = (rect.y + rect.height) / hgt;
    } else if (!mWarnedSprite) {
        mWarnedSprite = true;
        tw::Log::Error("BlockGeneratorMesh: a face has no sprite with a texture");
    }
    mUVs.push_back({l, t});
    mUVs.push_back({r, t});
    mUVs.push_back({l, b});
    mUVs.push_back({r, b});

    if (AllowPickData) {
        // All four corners get the same pair, so the block id and face number stay constant across
        // the face when interpolated.
        const tw::Vector2 pick{static_cast<float>(mPickId), static_cast<float>(f)};
        mUV2s.insert(mUV2s.end(), {pick, pick, pick, pick});
    }
    // Two triangles sharing the edge from v + 1 to v + 2, both wound the same way. A second face
    // starts at v = 4 and adds 4, 5, 6 and 5, 7, 6.
    mTriangles.insert(mTriangles.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
}

}  // namespace Skerrow::Voxel
