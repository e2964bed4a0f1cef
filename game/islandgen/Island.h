#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ComputeShader.h"
#include "game/islandgen/CPUHightMapGenerator.h"
#include "game/islandgen/GPUHightMapMeshGenerator.h"
#include "game/islandgen/InspectorContextMenu.h"
#include "game/islandgen/IslandGenerateOperation.h"
#include "game/islandgen/IslandGeneratorContext.h"
#include "game/islandgen/IslandGeneratorSetting.h"

namespace Skerrow::WorldGenerator {

// An island built from its setting and a seed: height map, collider, rendered ground and
// the scattered objects, each under its own child.
class Island : public Game::Tidewend::InspectorContextMenu {
  public:
    // At most this many tries per wanted point.
    static constexpr int kPositionTries = 200;

    Island();
    ~Island() override;

    // The mesh kernel; null uses the built-in one.
    tw::Ref<tw::ComputeShader> CSHightMapMesh;
    tw::Ref<IslandGeneratorSetting> Setting;
    uint32_t Seed = 0;
    // Template of the rendered ground child (a mesh filter and a mesh renderer).
    tw::Ref<tw::GameObject> LODPrefab;

    // A missing setting does nothing; a style that cannot be drawn, a size below 1 or a grid
    // too fine builds nothing, with an error.
    void DoGenerator(IslandGeneratorSetting* rSetting, uint32_t nSeed, bool bGenSpawn);
    // A style index outside Styles logs an error and keeps the drawn style.
    void DoGeneratorForceStyle(IslandGeneratorSetting* rSetting, uint32_t nSeed,
                               int32_t nStyleIndex, bool bGenSpawn);
    // The same generation with the height map, both ground grids and the collider's search
    // tree built on a worker:
    // the context is made now, one later frame attaches the children, and with bGenSpawn
    // the next frame scatters. Same bits as the synchronous forms. Generating again or
    // destroying the island ends a running one unattached.
    std::shared_ptr<IslandGenerateOperation> DoGeneratorAsync(IslandGeneratorSetting* rSetting,
                                                              uint32_t nSeed, bool bGenSpawn);
    std::shared_ptr<IslandGenerateOperation> DoGeneratorForceStyleAsync(
        IslandGeneratorSetting* rSetting, uint32_t nSeed, int32_t nStyleIndex, bool bGenSpawn);
    void DoGeneratorHightMap(int32_t nForceSize);
    void DoGeneratorCollider();
    void DoGeneratorMesh();
    void DoGeneratorSpawn();
    // The scattering spread over frames: fSpaceTime seconds of game time (one frame when
    // <= 0) after each chest and each entry. Same draws in the same order as
    // DoGeneratorSpawn.
    tw::Routine DoGeneratorSpawnAsync(float fSpaceTime);

    // The context's island size, or 1 while there is none.
    float Size() const;
    // Lets the world's tests stand in a size without generating; none forgets it.
    void SetGeneratedSize(std::optional<int32_t> nIslandSize) { mStandInSize = nIslandSize; }

    // The direct child of that name, made when missing (from rPrefab or empty) at the
    // island's origin on the island's layer.
    tw::GameObject* GetChild(std::string_view rChildName, const tw::GameObject* rPrefab);

    // Searches the entry's own count of points.
    void DoGeneratorPosition(const PrefabSpawn& rSpawn, PrefabSpawnGeneratorContext& rContext);
    void DoGeneratorPosition(const PrefabSpawn& rSpawn, PrefabSpawnGeneratorContext& rContext,
                             int32_t nNum);
    void DoSpawn(tw::Transform& rRoot, const PrefabSpawn& rSpawn,
                 PrefabSpawnGeneratorContext& rContext);

    IslandGeneratorContext* Context() const { return mContext.get(); }
    CPUHightMapGenerator& HightMapGen() { return *mHightMapGen; }
    GPUHightMapMeshGenerator& HightMapMeshGen() { return *mHightMapMeshGen; }

  protected:
    // Logs and answers false when the context cannot build an island.
    bool CheckContext() const;
    void GenerateSteps(bool bGenSpawn);
    // Empties "Spawn" and re-seeds; null when there is nothing to scatter.
    tw::Transform* BeginSpawn();
    void SpawnChest(tw::Transform& rRoot);
    static tw::Routine SpawnAsync(tw::Ref<Island> rSelf, float fSpaceTime);

    std::unique_ptr<IslandGeneratorContext> mContext;
    std::unique_ptr<CPUHightMapGenerator> mHightMapGen;
    std::unique_ptr<GPUHightMapMeshGenerator> mHightMapMeshGen;

  private:
    void GenerateGround(int32_t nDensity);
    // The context of the call; a forced index below 0 draws the style.
    void MakeContext(IslandGeneratorSetting& rSetting, uint32_t nSeed, bool bForce,
                     int32_t nStyleIndex);
    std::shared_ptr<IslandGenerateOperation> StartAsync(bool bGenSpawn);
    // Ends the running background generation unattached.
    void CancelPending();
    void AttachGround(IslandGroundJob& rJob);
    // The ground's levels of detail: rGround's full grid near, the collider's coarser grid
    // (rFar, shared with the collider) drawn by the child "MeshFar" once the island is far.
    void ShowGroundByDistance(tw::GameObject& rGround, tw::Mesh* rFar);
    static tw::Routine AttachAsync(tw::Ref<Island> rSelf,
                                   std::shared_ptr<IslandGenerateOperation> rOperation,
                                   bool bGenSpawn);
    std::shared_ptr<IslandGenerateOperation> mPending;
    std::optional<int32_t> mStandInSize;
};

}  // namespace Skerrow::WorldGenerator
