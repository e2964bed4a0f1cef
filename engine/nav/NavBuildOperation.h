#pragma once

#include "engine/core/AsyncOperation.h"

namespace tw {

// The background build of one navigation tile. Done once the tile is in the mesh, or
// once the build ends without one (nothing walkable, refused, the surface destroyed or
// built again meanwhile).
class NavBuildOperation : public AsyncOperation {
  public:
    bool AddedTile() const { return mAddedTile; }

  private:
    friend class NavMesh;
    bool mAddedTile = false;
};

}  // namespace tw
