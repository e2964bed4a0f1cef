#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavInputGeometry.h"

namespace tw::detail {

// Where a tile goes: its grid cell, its world box, and the voxel size that fits its side
// a whole number of times (so that neighbours' edges meet exactly).
struct NavTileSpec {
    int tileX = 0;
    int tileZ = 0;
    Vector3 min;
    Vector3 max;
    float cellSize = 0.25f;
};

// Tile data in the form the mesh takes over (and frees when the tile is removed).
class NavTileData {
  public:
    NavTileData() = default;
    NavTileData(unsigned char* data, int size) : mData(data), mSize(size) {}
    NavTileData(NavTileData&& other) noexcept;
    NavTileData& operator=(NavTileData&& other) noexcept;
    NavTileData(const NavTileData&) = delete;
    NavTileData& operator=(const NavTileData&) = delete;
    ~NavTileData();

    bool Empty() const { return mData == nullptr; }
    int Size() const { return mSize; }
    // Hands the data to the mesh.
    unsigned char* Release();

  private:
    unsigned char* mData = nullptr;
    int mSize = 0;
};

// Cells of the non-walkable margin built around a tile so that its edges are right.
int NavBorderCells(const NavBuildSettings& settings, float cellSize);

// Builds one tile on any thread. Empty data with an empty `error`: nothing walkable.
NavTileData BuildNavTile(const NavInputGeometry& geometry, const NavBuildSettings& settings,
                         const NavTileSpec& spec, std::string& error);

}  // namespace tw::detail
