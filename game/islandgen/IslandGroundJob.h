#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/MeshColliderShape.h"
#include "game/islandgen/HightMapMeshSetting.h"
#include "game/islandgen/HightMapSetting.h"

namespace Skerrow::WorldGenerator {

// The island's height map, ground grids and the collider's shape built on a thread of their
// own from copied inputs, so the island may go or generate again meanwhile. Touches no
// engine object.
class IslandGroundJob : public std::enable_shared_from_this<IslandGroundJob> {
  public:
    struct Input {
        HightMapSetting HightMap;
        std::vector<tw::Vector2> Offsets;
        int32_t MapSize = 0;
        HightMapMeshSetting Mesh;
        int32_t IslandSize = 0;
        int32_t ColliderSide = 0;
        int32_t MeshSide = 0;
    };
    // A ground grid as the mesh generator lays it out; empty when none could be built.
    struct Grid {
        std::vector<tw::Vector3> Positions;
        std::vector<tw::Vector3> Normals;
        std::vector<tw::Vector2> UVs;
        std::vector<uint32_t> Indices;
    };

    explicit IslandGroundJob(Input rInput) : mInput(std::move(rInput)) {}

    // Runs Run on a new detached thread that keeps the job alive.
    void Start();
    // The whole build on the calling thread.
    void Run();
    bool Finished() const { return mFinished.load(std::memory_order_acquire); }
    // The thread stops at its next step; the results are then not to be used, and the
    // collider's shape is freed now or as soon as it is made.
    void Cancel();
    bool Cancelled() const { return mCancelled.load(std::memory_order_relaxed); }

    // Read only once Finished.
    const Input& GetInput() const { return mInput; }
    std::vector<float>& Heights() { return mHeights; }
    int64_t NonFiniteSamples() const { return mNonFinite; }
    Grid& Collider() { return mCollider; }
    Grid& Ground() { return mGround; }
    // The shape of the collider grid; null once taken, when cancelled or when none was made.
    std::shared_ptr<const tw::MeshColliderShape> TakeColliderShape();

  private:
    void BuildGrid(int32_t n, Grid& rOut) const;

    Input mInput;
    std::vector<float> mHeights;
    int64_t mNonFinite = 0;
    Grid mCollider;
    Grid mGround;
    std::mutex mShapeMutex;
    std::shared_ptr<const tw::MeshColliderShape> mColliderShape;
    std::atomic<bool> mFinished = false;
    std::atomic<bool> mCancelled = false;
};

}  // namespace Skerrow::WorldGenerator
