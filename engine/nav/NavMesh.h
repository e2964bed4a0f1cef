#pragma once

#include <functional>
#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/nav/NavBuildOperation.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMeshPath.h"

namespace tw {

// The one navigation mesh: tiles of equal size on a grid, one per surface, built in the
// background and joined along their shared edges. The first tile fixes the grid (its
// corner and size); a tile of another size or off that grid, or on a cell already
// taken, is refused. With no tile left the grid is free again.
//
// Builds take the world's triangles on the main thread, turn them into a tile on a
// worker (or the injected executor), and add the tile on the main thread when the frame
// loop calls ProcessPending. Main thread only, except the jobs handed to the executor.
class NavMesh {
  public:
    static constexpr int kAllAreas = -1;

    using Job = std::function<void()>;
    // Runs a job, now or later, on any thread.
    using Executor = std::function<void(Job)>;

    // A path from `from` to `to` over the areas in `areaMask` (bit i: area i; the walkable
    // ground is area 0). Ends are matched to the mesh within twice the agent radius
    // across and the agent height up or down; an end off the mesh gives an invalid path.
    // True when the path is complete or partial.
    static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);

    // Where builds get their triangles from; without one a build finds nothing.
    static void SetGeometrySource(NavGeometrySource source);
    // Where the builds asked for from now on run; null: the mesh's own worker thread.
    static void SetExecutor(Executor executor);

    // Adds the tiles whose builds have finished and completes their operations, in the
    // order the builds were started.
    static void ProcessPending();

    static int TileCount();
    // Builds started whose tiles are not in yet.
    static int PendingCount();
    // Removes every tile and forgets the grid; builds still running finish unused.
    static void Clear();

  private:
    friend class NavMeshSurface;
    // Starts the build of a surface's tile in the world box `box`, replacing the
    // surface's tile (or build) once done.
    static std::shared_ptr<NavBuildOperation> StartBuild(int surfaceId, const Bounds& box,
                                                         const NavBuildSettings& settings);
    static void RemoveSurface(int surfaceId);
    static bool HasTile(int surfaceId);
};

}  // namespace tw
