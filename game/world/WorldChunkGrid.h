#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/WaterSurface.h"
#include "engine/serialize/JsonValue.h"
#include "game/data/Vector3Int.h"

namespace tw {
class Transform;
}

namespace Game::Tidewend {

class WorldChunkPrefab;

// The streamed ocean: keeps the 3 x 3 block of chunks around the ship, freezes the chunks
// left behind and returns those frozen for the freeze time to the chunk pool. A plain
// record of the world controller, authored with its water.
class WorldChunkGrid {
  public:
    // Authored; handed to every chunk made.
    tw::Ref<tw::WaterSurface> Water;

    tw::Ref<WorldChunkPrefab> LeftTop;
    tw::Ref<WorldChunkPrefab> Top;
    tw::Ref<WorldChunkPrefab> RightTop;
    tw::Ref<WorldChunkPrefab> Left;
    tw::Ref<WorldChunkPrefab> Center;
    tw::Ref<WorldChunkPrefab> Right;
    tw::Ref<WorldChunkPrefab> LeftBottom;
    tw::Ref<WorldChunkPrefab> Bottom;
    tw::Ref<WorldChunkPrefab> RightBottom;

    WorldChunkGrid();
    WorldChunkGrid(const WorldChunkGrid& rOther);
    WorldChunkGrid& operator=(const WorldChunkGrid& rOther);
    ~WorldChunkGrid();

    // The per-frame step: the block around rPosition (the ship) under rWorldTransform (the
    // world controller, parent of all chunks), then freezing and freeing.
    void RefreshAllChunk(tw::Transform* rWorldTransform, const tw::Vector3& rPosition);
    void Update(tw::Transform* rWorldTransform, const tw::Vector3& rPosition) {
        RefreshAllChunk(rWorldTransform, rPosition);
    }
    // The chunk at rRefIndex + (nOffsetX, 0, nOffsetZ), made when missing; none when the
    // chunk pool gives none (nothing is recorded, a later call tries again).
    WorldChunkPrefab* RecvWorldChunk(tw::Transform* rWorldTransform, const Vector3Int& rRefIndex,
                                     int nOffsetX, int nOffsetZ);
    // ChunkList = the nine slots in slot order, an empty slot as none.
    void UpdateChunkList();

    // Indexed access to ChunkList; out of range reads none and writes nothing (logged).
    WorldChunkPrefab* Item(int nIndex) const;
    void SetItem(int nIndex, WorldChunkPrefab* rChunk);
    int Length() const { return static_cast<int>(ChunkList.size()); }

    // Every existing chunk, in the order it was made, with the index it was made for.
    const std::vector<std::pair<Vector3Int, tw::Ref<WorldChunkPrefab>>>& Chunks() const {
        return MapChunk;
    }
    WorldChunkPrefab* FindChunk(const Vector3Int& rIndex) const;
    const std::vector<tw::Ref<WorldChunkPrefab>>& FrozenChunks() const { return FreezeChunkList; }

    // The chunks are placed at local positions of their index under the world controller
    // but found again by their world position, so its transform must be the identity.
    // False, with an error, when it is not.
    static bool CheckWorldTransform(const tw::Transform* rWorldTransform);

    // The "chunks" section of the state dump: the block's centre index and each chunk's
    // index, freeze state and floating objects.
    tw::JsonValue DumpState() const;

  protected:
    std::vector<tw::Ref<WorldChunkPrefab>> ChunkList;
    std::vector<tw::Ref<WorldChunkPrefab>> FreezeChunkList;
    // Kept in the order the chunks were made, so that a walk over it repeats run to run.
    std::vector<std::pair<Vector3Int, tw::Ref<WorldChunkPrefab>>> MapChunk;

  private:
    bool InChunkList(const WorldChunkPrefab* rChunk) const;
    void EraseFromMap(const WorldChunkPrefab* rChunk);
    // The grid that refreshes last is the one the state dump shows.
    void ClaimStateDump();

    Vector3Int mCenterIndex;
};

}  // namespace Game::Tidewend
