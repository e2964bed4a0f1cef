/*
 * Turns loose triangles into one Detour tile by way of Recast. Triangles are marked by slope,
 * voxelized, filtered, shrunk by the agent radius, split into regions, outlined and made into
 * polygons with sampled heights, then packed into one buffer. Each stage needs the result of the
 * one before; a failing stage sets the error text and returns empty data. NavTileData owns the
 * finished buffer until Release passes it on. No state is kept between calls.
 */
#include "engine/nav/detail/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace tw::detail {
namespace {

// Detour's own limit: dtCreateNavMeshData refuses more vertices per polygon than this.
constexpr int kVertsPerPoly = 6;
// World units, turned into cells when the outlines are traced: 12 at a cell size of 0.25 gives 48
// cells.
constexpr float kMaxEdgeLength = 12.0f;
// In cells, unlike the edge length above: how far a simplified outline may stray from the voxel
// edge.
constexpr float kMaxSimplificationError = 1.3f;
// Heights inside the polygons: coarse, since paths are walked by their corners on the
// ground the controller finds; finer sampling triples the build time of a hilly tile.
constexpr float kDetailSampleDistance = 3.0f;
constexpr float kDetailSampleError = 0.6f;
// Regions smaller than this many cells merge into a neighbour when they can.
constexpr int kMergeRegionCells = 400;

// One overload per Recast type, so that each stage's object goes back through its matching Recast
// function on every early return.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Walkable where the face is flat enough, whichever way it is wound.
std::vector<unsigned char> MarkAreas(const std::vector<float>& verts, const std::vector<int>& tris,
                                     float slopeDegrees) {
    // The y part of a unit normal is the cosine of the face's tilt. For 45 degrees the limit is
    // about 0.707: a face tilted by 30 (0.866) passes, one tilted by 60 (0.5) does not.
    const float limit = std::cos(slopeDegrees * 3.14159265f / 180.0f);
    std::vector<unsigned char> areas(tris.size() / 3, RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        const float* a = &verts[3 * static_cast<size_t>(tris[3 * t])];
        const float* b = &verts[3 * static_cast<size_t>(tris[3 * t + 1])];
        const float* c = &verts[3 * static_cast<size_t>(tris[3 * t + 2])];
        const Vector3 e0{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const Vector3 e1{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const Vector3 n = Vector3::Cross(e0, e1);
        const float length = n.Magnitude();
        // A triangle without area has length 0; testing that first avoids dividing by zero. Faces
        // that fail keep RC_NULL_AREA but are still rasterized, so walls go on blocking space.
        if (length > 0.0f && std::fabs(n.y) / length > limit)
            areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

}  // namespace

NavTileData::NavTileData(NavTileData&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mSize(std::exchange(other.mSize, 0)) {}

NavTileData& NavTileData::operator=(NavTileData&& other) noexcept {
    if (this != &other) {
        // The old buffer is freed before the new one is taken. Without the self check, a self-move
        // would free the buffer and then keep the pointer to it.
        dtFree(mData);
        mData = std::exchange(other.mData, nullptr);
        mSize = std::exchange(other.mSize, 0);
    }
    return *this;
}

NavTileData::~NavTileData() {
    dtFree(mData);
}

// Leaves this object empty, so its destructor frees nothing. The buffer came from Detour's
// allocator, and the new owner must free it with dtFree.
unsigned char* NavTileData::Release() {
    mSize = 0;
    return std::exchange(mData, nullptr);
}

// Erosion also eats inward from the edge of the voxel grid, so the margin must be wider than the
// agent radius. With radius 0.5 and cells of 0.25 it is 2 + 3 = 5 cells, or 1.25 units.
int NavBorderCells(const NavBuildSettings& settings, float cellSize) {
    return static_cast<int>(std::ceil(settings.agentRadius / cellSize)) + 3;
}

NavTileData BuildNavTile(const NavInputGeometry& geometry, const NavBuildSettings& settings,
                         const NavTileSpec& spec, std::string& error) {
    // Not an error: the text stays as it came in. It is not cleared here, so callers must pass it
    // empty to tell "nothing walkable" from a failure.
    if (geometry.TriangleCount() == 0)
        return {};
    const float cs = spec.cellSize;
    const float ch = settings.cellHeight;
    // Rounding goes against the agent, so that voxels never promise more room than there is. With
    // cells of 0.25 both ways, height 1.8 becomes 8, climb 0.4 becomes 1 and radius 0.6 becomes 3.
    const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    const int border = NavBorderCells(settings, cs);

    // The margin widens the box in x and z only; ground just past the tile's sides is voxelized
    // too, so the geometry should reach that far.
    float bmin[3] = {spec.min.x - border * cs, spec.min.y, spec.min.z - border * cs};
    float bmax[3] = {spec.max.x + border * cs, spec.max.y, spec.max.z + border * cs};
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);

    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (const Vector3& v : geometry.vertices) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
    }
    const int vertCount = static_cast<int>(geometry.vertices.size());
    const int triCount = geometry.TriangleCount();
    std::vector<unsigned char> areas = MarkAreas(verts, geometry.indices, settings.agentSlope);

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    // The climb passed to the rasterizer is its merge threshold: where overlapping spans have tops
    // within it, the walkable mark wins.
    if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, ch) ||
        !rcRasterizeTriangles(&ctx, verts.data(), vertCount, geometry.indices.data(), areas.data(),
                              triCount, *solid, walkableClimb)) {
        error = "the voxel grid could not be made";
        return {};
    }
    // The first filter can add walkable marks, on curbs no higher than the climb; the other two
    // only take marks away, at ledges and under low ceilings. They run after it so that their
    // removals stand.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf)) {
        error = "the walkable spans could not be gathered";
        return {};
    }
    // The compact field replaces the voxel grid, whose memory is given back before the costly
    // stages.
    solid.reset();
    // From square world units to cells: an area of 2 with cells of 0.25 gives 2 / 0.0625 = 32. The
    // merge size is never below this minimum.
    const int minRegion = std::max(0, static_cast<int>(settings.minRegionArea / (cs * cs)));
    // Erosion comes before the distance field, which must measure the shrunken area, and the
    // regions are grown from that field.
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, border, minRegion, std::max(minRegion, kMergeRegionCells))) {
        error = "the walkable regions could not be found";
        return {};
    }

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, kMaxSimplificationError,
                                      static_cast<int>(kMaxEdgeLength / cs), *contours)) {
        error = "the region outlines could not be traced";
        return {};
    }
    // Nothing walkable survived the filters and the erosion; this too is an empty tile without an
    // error.
    if (contours->nconts == 0)
        return {};
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, kVertsPerPoly, *polys)) {
        error = "the polygons could not be made";
        return {};
    }
    // The heights are sampled from the compact field, so it has to live until here.
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, kDetailSampleDistance,
                                          kDetailSampleError, *detail)) {
        error = "the polygon heights could not be sampled";
        return {};
    }
    if (polys->npolys == 0)
        return {};
    // Detour stores vertex indices in 16 bits and would refuse this count itself; checking here
    // gives a clearer error.
    if (polys->nverts >= 0xffff) {
        error = "the tile has too many vertices";
        return {};
    }
    // Area i is reachable through filter bit i; Recast's walkable mark is area 0.
    for (int i = 0; i < polys->npolys; ++i) {
        // Recast's mark is 63; left alone, 63 & 15 would set bit 15. As area 0 it sets bit 0,
        // giving flag 1. The mask keeps the shift inside the 16-bit flags.
        if (polys->areas[i] == RC_WALKABLE_AREA)
            polys->areas[i] = 0;
        polys->flags[i] = static_cast<unsigned short>(1u << (polys->areas[i] & 15));
    }

    // Zeroed, so that the inputs not set below, such as off-mesh connections, count as absent.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.tileX = spec.tileX;
    // Detour's second grid axis is called y but runs along world z.
    params.tileY = spec.tileZ;
    params.tileLayer = 0;
    // The polygons' voxel coordinates count from the mesh's corner, the border left out.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    // World units here, not the cell counts used by the Recast stages.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the tile data could not be written";
        return {};
    }
    return NavTileData(data, size);
}

}  // namespace tw::detail
