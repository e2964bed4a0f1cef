/*
 * Builds an island's ground in a fixed order: the height map, the collider grid with its physics
 * shape, then the rendered grid. Both grids sample the same heights, so the map must be filled
 * first. Run publishes its results by setting the finished flag last, and Cancel may come from
 * another thread at any time but is noticed only between steps. The mutex guards just the
 * collider's shape, which either side may have to release.
 */
#include "game/islandgen/IslandGroundJob.h"

#include <thread>

#include "engine/render/Mesh.h"
#include "game/islandgen/HightMapMeshComputeShader.h"
#include "game/islandgen/HightMapSampler.h"
#include "game/islandgen/Vertex.h"

namespace Skerrow::WorldGenerator {

void IslandGroundJob::Start() {
    // The captured pointer keeps the job alive until Run returns. The job must already be owned by
    // a shared_ptr, or shared_from_this throws.
    std::thread([self = shared_from_this()] { self->Run(); }).detach();
}

void IslandGroundJob::Run() {
    const int32_t size = mInput.MapSize;
    if (size > 0 && !Cancelled()) {
        mHeights.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0.0f);
        const HightMapSetting& s = mInput.HightMap;
        const HightMapSampler sampler(
            {size, s.Octaves, s.Scale, s.Persistence, s.Lacunarity, s.HightOffset, s.HightScale},
            mInput.Offsets);
        mNonFinite = sampler.FillRows(mHeights.data(), 0, size);
        BuildGrid(mInput.ColliderSide, mCollider);
        std::shared_ptr<const tw::MeshColliderShape> shape;
        if (!Cancelled())
            shape = tw::MeshColliderShape::Build(mCollider.Positions, mCollider.Indices);
        {
            // Cancel sets its flag under this same mutex, so either the flag is seen here and the
            // shape is not stored, or Cancel finds the stored shape and takes it out.
            std::lock_guard lock(mShapeMutex);
            if (!Cancelled())
                mColliderShape = std::move(shape);
        }
        // Freed outside the lock when a cancel came first.
        shape.reset();
        BuildGrid(mInput.MeshSide, mGround);
    }
    // Also reached when cancelled or when the map is empty, so waiting on Finished ends. The
    // release store pairs with the acquire load there, making the results visible to the reader.
    mFinished.store(true, std::memory_order_release);
}

void IslandGroundJob::Cancel() {
    // Declared outside the locked block so that a last reference is freed after the mutex is
    // released.
    std::shared_ptr<const tw::MeshColliderShape> dropped;
    {
        std::lock_guard lock(mShapeMutex);
        mCancelled.store(true, std::memory_order_relaxed);
        dropped = std::move(mColliderShape);
    }
}

std::shared_ptr<const tw::MeshColliderShape> IslandGroundJob::TakeColliderShape() {
    std::lock_guard lock(mShapeMutex);
    return std::move(mColliderShape);
}

void IslandGroundJob::BuildGrid(int32_t n, Grid& rOut) const {
    if (Cancelled() || n < 2 || mInput.MapSize < 1)
        return;
    const size_t count = static_cast<size_t>(n) * static_cast<size_t>(n);
    std::vector<Vertex> vertices(count);
    HightMapMeshComputeShader::FillVertices(mInput.Mesh, mHeights.data(), mInput.MapSize,
                                            mInput.IslandSize, n, vertices.data());
    rOut.Positions.resize(count);
    rOut.UVs.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        rOut.Positions[i] = {v.Position.x, v.Position.y, v.Position.z};
        rOut.UVs[i] = v.UV;
    }
    const uint32_t un = static_cast<uint32_t>(n);
    rOut.Indices.reserve(static_cast<size_t>(n - 1) * static_cast<size_t>(n - 1) * 6);
    for (uint32_t r = 0; r + 1 < un; ++r) {
        for (uint32_t c = 0; c + 1 < un; ++c) {
            const uint32_t v = r * un + c;
            // Two triangles per cell, sharing the diagonal from v to v + n + 1. With n = 3, row 0
            // and column 1 give v = 1 and the triangles 1, 4, 5 and 5, 2, 1.
            rOut.Indices.insert(rOut.Indices.end(), {v, v + un, v + un + 1, v + un + 1, v + 1, v});
        }
    }
    rOut.Normals = tw::Mesh::ComputeNormals(rOut.Positions, rOut.Indices);
}

}  // namespace Skerrow::WorldGenerator
