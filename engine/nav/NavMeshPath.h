#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace tw {

enum class NavMeshPathStatus {
    PathComplete,
    // Ends at the point of the mesh nearest the target that can be reached.
    PathPartial,
    // No path: an end is off the mesh, or there is no mesh.
    PathInvalid,
};

// A path on the navigation mesh: the corners to walk through, the start first and the
// (reached) end last.
class NavMeshPath {
  public:
    NavMeshPathStatus Status() const { return mStatus; }
    const std::vector<Vector3>& Corners() const { return mCorners; }
    void ClearCorners() {
        mCorners.clear();
        mStatus = NavMeshPathStatus::PathInvalid;
    }

  private:
    friend class NavMesh;
    NavMeshPathStatus mStatus = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> mCorners;
};

}  // namespace tw
