/*
 * Keeps one Detour mesh of equal tiles on a grid, at most one tile per surface id, and finds paths
 * over it. StartBuild checks a request, gathers its triangles on the main thread and hands a job
 * to the executor or the worker. The job touches only its own Build; ProcessPending later collects
 * finished builds, swaps their tiles into the mesh and completes their operations, so the mesh
 * itself stays on the main thread. The first surface fixes the grid, which is freed when the last
 * surface goes.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/nav/detail/NavTileBuilder.h"
#include "engine/nav/detail/NavWorker.h"

namespace tw {
namespace {

// 8 tile bits and 14 polygon bits leave 10 bits of salt in a 32-bit polygon reference.
constexpr int kMaxTiles = 256;
constexpr int kMaxPolysPerTile = 1 << 14;
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// At the default cell size of 0.25 this allows a side of 512 metres.
constexpr int kMaxCellsPerSide = 2048;

// One build request, shared by its surface, the pending list and the job, so it outlives a surface
// removed while the job is still running.
struct Build {
    // Written on the main thread before the job runs; read by the job.
    int surfaceId = 0;
    NavInputGeometry geometry;
    NavBuildSettings settings;
    detail::NavTileSpec spec;
    // Written by the job before `done`.
    detail::NavTileData result;
    std::string error;
    // The job's release store pairs with the acquire load in ProcessPending; once that reads true,
    // result and error are fully written and may be read.
    std::atomic<bool> done{false};
    // Main thread only.
    std::shared_ptr<NavBuildOperation> operation;
    // Does not stop the job; it makes ProcessPending throw the result away.
    bool cancelled = false;
};

// What a surface id holds: a tile, a running build, or both during a rebuild, when the old tile
// stays in use until the new build is collected. A tile of 0 means none.
struct Surface {
    int tileX = 0;
    int tileZ = 0;
    dtTileRef tile = 0;
    std::shared_ptr<Build> pending;
};

struct MeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

struct State {
    std::unique_ptr<dtNavMesh, MeshFree> mesh;
    // Declared after the mesh so that it is destroyed first, since it points into the mesh.
    std::unique_ptr<dtNavMeshQuery, MeshFree> query;
    // The grid, fixed while any surface has a tile or a build.
    float originX = 0.0f;
    float originZ = 0.0f;
    float tileWidth = 0.0f;
    float tileDepth = 0.0f;
    // Half sizes of the box searched around a path's ends. CreateMesh sets them from the first
    // surface's agent: radius 0.5 and height 2 reach 1 metre sideways and 2 up and down.
    float queryExtents[3] = {1.0f, 2.0f, 1.0f};
    std::unordered_map<int, Surface> surfaces;
    // Cancelled builds stay here until their job is done, so this can be longer than PendingCount.
    std::vector<std::shared_ptr<Build>> pending;
    NavGeometrySource source;
    NavMesh::Executor executor;
};

State& TheState() {
    static State state;
    return state;
}

detail::NavWorker& TheWorker() {
    static detail::NavWorker worker;
    return worker;
}

// Gives the caller an operation that is already complete and has AddedTile false, so a refusal
// needs no null check.
std::shared_ptr<NavBuildOperation> Refused(std::string_view why) {
    Log::Error(Format("NavMeshSurface.BuildAsync: {0}; no tile is built", why));
    auto op = std::make_shared<NavBuildOperation>();
    op->Complete();
    return op;
}

bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

bool ValidSettings(const NavBuildSettings& s) {
    return Positive(s.agentRadius) && Positive(s.agentHeight) && std::isfinite(s.agentClimb) &&
           s.agentClimb >= 0.0f && std::isfinite(s.agentSlope) && s.agentSlope > 0.0f &&
           s.agentSlope < 90.0f && Positive(s.cellSize) && Positive(s.cellHeight) &&
           std::isfinite(s.minRegionArea) && s.minRegionArea >= 0.0f;
}

// Checks the indices before a job reads vertices through them. An empty set passes.
bool ValidGeometry(const NavInputGeometry& g) {
    if (g.indices.size() % 3 != 0)
        return false;
    const int count = static_cast<int>(g.vertices.size());
    for (int i : g.indices) {
        if (i < 0 || i >= count)
            return false;
    }
    for (const Vector3& v : g.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
    }
    return true;
}

// Makes the box's lower corner the grid's origin and its size the tile size; Detour's tileHeight
// is the side along z. Mesh and query are built in locals, so a failure leaves the state as it
// was.
bool CreateMesh(State& s, const Bounds& box, const NavBuildSettings& settings) {
    dtNavMeshParams params{};
    params.orig[0] = box.Min().x;
    params.orig[1] = 0.0f;
    params.orig[2] = box.Min().z;
    params.tileWidth = box.Size().x;
    params.tileHeight = box.Size().z;
    params.maxTiles = kMaxTiles;
    params.maxPolys = kMaxPolysPerTile;
    std::unique_ptr<dtNavMesh, MeshFree> mesh(dtAllocNavMesh());
    std::unique_ptr<dtNavMeshQuery, MeshFree> query(dtAllocNavMeshQuery());
    if (!mesh || !query || dtStatusFailed(mesh->init(&params)) ||
        dtStatusFailed(query->init(mesh.get(), kQueryNodes)))
        return false;
    s.mesh = std::move(mesh);
    s.query = std::move(query);
    s.originX = params.orig[0];
    s.originZ = params.orig[2];
    s.tileWidth = params.tileWidth;
    s.tileDepth = params.tileHeight;
    s.queryExtents[0] = settings.agentRadius * 2.0f;
    s.queryExtents[1] = settings.agentHeight;
    s.queryExtents[2] = settings.agentRadius * 2.0f;
    return true;
}

// Frees the grid once nothing holds a cell of it.
void ReleaseGridIfUnused(State& s) {
    if (s.surfaces.empty()) {
        s.query.reset();
        s.mesh.reset();
    }
}

// The null outputs are fine because tiles are added with DT_TILE_FREE_DATA: the mesh frees their
// data itself.
void RemoveTile(State& s, Surface& surface) {
    if (surface.tile != 0 && s.mesh)
        s.mesh->removeTile(surface.tile, nullptr, nullptr);
    surface.tile = 0;
}

// Completes the operation at once rather than when the job ends, so nobody waits for a result that
// will be dropped.
void Cancel(Surface& surface) {
    if (!surface.pending)
        return;
    surface.pending->cancelled = true;
    surface.pending->operation->Complete();
    surface.pending.reset();
}

}  // namespace

void NavMesh::SetGeometrySource(NavGeometrySource source) {
    TheState().source = std::move(source);
}

void NavMesh::SetExecutor(Executor executor) {
    TheState().executor = std::move(executor);
}

// Call on the main thread. A refusal returns before the surface's entry is touched, so its present
// tile and build carry on.
std::shared_ptr<NavBuildOperation> NavMesh::StartBuild(int surfaceId, const Bounds& box,
                                                       const NavBuildSettings& settings) {
    State& s = TheState();
    if (!ValidSettings(settings))
        return Refused("the build settings are out of range");
    const Vector3 size = box.Size();
    if (!Positive(size.x) || !Positive(size.y) || !Positive(size.z) ||
        !std::isfinite(box.center.x) || !std::isfinite(box.center.y) ||
        !std::isfinite(box.center.z))
        return Refused("the box is empty or not finite");
    // Rounded to whole cells: a side of 10.1 at 0.25 is 40.4, so 40 cells, and the cell size is
    // later stretched to 0.2525 to fill the width.
    const int cellsX = static_cast<int>(std::lround(size.x / settings.cellSize));
    const int cellsZ = static_cast<int>(std::lround(size.z / settings.cellSize));
    if (cellsX < 1 || cellsZ < 1 || cellsX > kMaxCellsPerSide || cellsZ > kMaxCellsPerSide)
        return Refused("the box is too small or too large for the cell size");

    if (s.surfaces.empty()) {
        // With no surface present this box defines the grid and becomes cell (0, 0).
        if (!CreateMesh(s, box, settings))
            return Refused("the navigation mesh could not be made");
    }
    // On the grid of the tiles present: same size, a corner on a grid point.
    const float tolerance = 0.01f * std::min(s.tileWidth, s.tileDepth);
    const float fx = (box.Min().x - s.originX) / s.tileWidth;
    const float fz = (box.Min().z - s.originZ) / s.tileDepth;
    // With the origin at 0 and tiles 10 wide, a box starting at 20.05 gives 2.005, so cell 2; the
    // 0.05 metres left over are within the tolerance of 0.1.
    const int tileX = static_cast<int>(std::lround(fx));
    const int tileZ = static_cast<int>(std::lround(fz));
    if (std::fabs(size.x - s.tileWidth) > tolerance ||
        std::fabs(size.z - s.tileDepth) > tolerance ||
        std::fabs(fx - tileX) * s.tileWidth > tolerance ||
        std::fabs(fz - tileZ) * s.tileDepth > tolerance)
        return Refused(Format("the box is not a cell of the tile grid ({0} x {1} from ({2}, {3}))",
                              s.tileWidth, s.tileDepth, s.originX, s.originZ));
    for (const auto& [id, other] : s.surfaces) {
        // The surface's own id is skipped so that it can rebuild in place; another surface blocks
        // the cell even while its tile is still being built.
        if (id != surfaceId && other.tileX == tileX && other.tileZ == tileZ)
            return Refused(Format("cell ({0}, {1}) already has a tile", tileX, tileZ));
    }

    auto build = std::make_shared<Build>();
    build->surfaceId = surfaceId;
    build->settings = settings;
    build->settings.cellSize = s.tileWidth / static_cast<float>(cellsX);
    build->spec.tileX = tileX;
    build->spec.tileZ = tileZ;
    build->spec.cellSize = build->settings.cellSize;
    // Taken from the grid rather than the box, so small offsets within the tolerance do not leave
    // gaps between neighbouring tiles. The height still comes from the box.
    build->spec.min = {s.originX + tileX * s.tileWidth, box.Min().y,
                       s.originZ + tileZ * s.tileDepth};
    build->spec.max = {build->spec.min.x + s.tileWidth, box.Max().y,
                       build->spec.min.z + s.tileDepth};
    build->operation = std::make_shared<NavBuildOperation>();

    const float margin =
        detail::NavBorderCells(settings, build->spec.cellSize) * build->spec.cellSize;
    Bounds gather;
    // Widened sideways by the border so that triangles just outside the tile take part in its
    // build.
    gather.SetMinMax(build->spec.min - Vector3{margin, 0.0f, margin},
                     build->spec.max + Vector3{margin, 0.0f, margin});
    if (s.source)
        s.source(gather, build->geometry);
    if (!ValidGeometry(build->geometry)) {
        Log::Error(
            "NavMeshSurface.BuildAsync: the geometry source gave bad triangles; they are "
            "left out");
        build->geometry.Clear();
    }

    // Creates the entry on a first build. An earlier build is cancelled, but an earlier tile stays
    // until ProcessPending replaces it.
    Surface& surface = s.surfaces[surfaceId];
    Cancel(surface);
    surface.tileX = tileX;
    surface.tileZ = tileZ;
    surface.pending = build;
    s.pending.push_back(build);

    // Captures the shared pointer by value, which keeps the Build alive whatever happens to the
    // surface.
    Job job = [build] {
        build->result =
            detail::BuildNavTile(build->geometry, build->settings, build->spec, build->error);
        build->done.store(true, std::memory_order_release);
    };
    // An executor may run the job right here; the tile still enters the mesh only in
    // ProcessPending.
    if (s.executor)
        s.executor(std::move(job));
    else
        TheWorker().Post(std::move(job));
    return build->operation;
}

// Has to be called repeatedly on the main thread for builds to take effect. Unfinished builds are
// passed over, so a slow one does not hold up those after it.
void NavMesh::ProcessPending() {
    State& s = TheState();
    std::vector<std::shared_ptr<NavBuildOperation>> finished;
    auto it = s.pending.begin();
    while (it != s.pending.end()) {
        std::shared_ptr<Build> build = *it;
        if (!build->done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        it = s.pending.erase(it);
        if (build->cancelled)
            continue;
        auto found = s.surfaces.find(build->surfaceId);
        if (found == s.surfaces.end() || found->second.pending != build)
            continue;
        Surface& surface = found->second;
        surface.pending.reset();
        // The old tile goes first because Detour refuses a tile at an occupied place. It goes even
        // when the new build failed or came out empty.
        RemoveTile(s, surface);
        if (!build->error.empty())
            Log::Error(Format("NavMeshSurface: tile ({0}, {1}) failed: {2}", build->spec.tileX,
                              build->spec.tileZ, build->error));
        if (!build->result.Empty()) {
            // Read before Release gives the buffer away.
            const int size = build->result.Size();
            unsigned char* data = build->result.Release();
            dtTileRef ref = 0;
            if (dtStatusSucceed(s.mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, &ref))) {
                surface.tile = ref;
                build->operation->mAddedTile = true;
            } else {
                // The mesh owns the data only after a successful add, so on failure it must be
                // freed here.
                dtFree(data);
                Log::Error(Format("NavMeshSurface: tile ({0}, {1}) could not be added",
                                  build->spec.tileX, build->spec.tileZ));
            }
        }
        // Without a tile the surface is forgotten, which frees its cell for others.
        if (surface.tile == 0)
            s.surfaces.erase(found);
        finished.push_back(build->operation);
    }
    ReleaseGridIfUnused(s);
    // Completed last, so whatever this sets off finds the mesh up to date and cannot disturb the
    // loop above.
    for (auto& op : finished)
        op->Complete();
}

void NavMesh::RemoveSurface(int surfaceId) {
    State& s = TheState();
    auto found = s.surfaces.find(surfaceId);
    if (found == s.surfaces.end())
        return;
    RemoveTile(s, found->second);
    // Copied before the erase destroys the entry, so the operation can be completed once the
    // surface is gone.
    std::shared_ptr<Build> pending = found->second.pending;
    s.surfaces.erase(found);
    ReleaseGridIfUnused(s);
    if (pending) {
        pending->cancelled = true;
        pending->operation->Complete();
    }
}

bool NavMesh::HasTile(int surfaceId) {
    const State& s = TheState();
    auto found = s.surfaces.find(surfaceId);
    return found != s.surfaces.end() && found->second.tile != 0;
}

int NavMesh::TileCount() {
    int count = 0;
    for (const auto& [id, surface] : TheState().surfaces)
        count += surface.tile != 0 ? 1 : 0;
    return count;
}

// Counts surfaces with a current build; cancelled jobs still running are left out.
int NavMesh::PendingCount() {
    int count = 0;
    for (const auto& [id, surface] : TheState().surfaces)
        count += surface.pending ? 1 : 0;
    return count;
}

void NavMesh::Clear() {
    State& s = TheState();
    std::vector<std::shared_ptr<NavBuildOperation>> cancelled;
    for (auto& [id, surface] : s.surfaces) {
        if (surface.pending) {
            surface.pending->cancelled = true;
            cancelled.push_back(surface.pending->operation);
        }
    }
    // The operations were gathered first because dropping the entries lets go of their builds;
    // jobs still running hold their own.
    s.surfaces.clear();
    s.pending.clear();
    s.query.reset();
    s.mesh.reset();
    for (auto& op : cancelled)
        op->Complete();
}

// Returns true for a partial path as well, so callers must check the status to know whether the
// goal is reached. On false the path has no corners.
bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    State& s = TheState();
    if (!s.query || TileCount() == 0)
        return false;
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(from.z) ||
        !std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z)) {
        Log::Error("NavMesh.CalculatePath: an end is not a finite point");
        return false;
    }
    dtQueryFilter filter;
    // The low 16 bits are matched against polygon flags: -1 admits polygons with any flag set, 0
    // admits none and so finds no path.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);

    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float startPoint[3], endPoint[3];
    s.query->findNearestPoly(start, s.queryExtents, &filter, &startRef, startPoint);
    s.query->findNearestPoly(end, s.queryExtents, &filter, &endRef, endPoint);
    // Detour reports success even when no polygon is near, so the references are tested instead of
    // the status.
    if (startRef == 0 || endRef == 0)
        return false;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus found = s.query->findPath(startRef, endRef, startPoint, endPoint, &filter, polys,
                                             &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0)
        return false;
    // When the goal cannot be reached, Detour returns the way to the nearest polygon it found, so
    // the last one differs from the goal's.
    const bool partial = polys[polyCount - 1] != endRef;
    float target[3] = {endPoint[0], endPoint[1], endPoint[2]};
    // The goal lies outside the last polygon then, so the path ends at the point of that polygon
    // closest to it.
    if (partial)
        s.query->closestPointOnPoly(polys[polyCount - 1], endPoint, target, nullptr);

    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(s.query->findStraightPath(startPoint, target, polys, polyCount, corners,
                                                 nullptr, nullptr, &cornerCount, kMaxCorners)) ||
        cornerCount == 0)
        return false;
    path.mCorners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.mCorners.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    path.mStatus = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace tw
