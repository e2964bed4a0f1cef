/*
 * Lays snap tracks for a wall ghost. The reference position is brought to a section, and the nine
 * sections around it are checked in turn for a floor, for walls of the storey below and for walls
 * of their own storey. A match asks the manager for a track on that edge.
 */
#include "game/building/BuildingWall.h"

#include "game/building/BuildingFloor.h"
#include "game/building/BuildingManager.h"

namespace Game::Tidewend {

namespace {

// The four edges of a section, each with the turn that faces a wall outwards.
struct Edge {
    int32_t x;
    int32_t z;
    EBuildingRotation rotation;
};

constexpr Edge kEdges[] = {
    {-2, 0, EBuildingRotation::Left},
    {2, 0, EBuildingRotation::Right},
    {0, 2, EBuildingRotation::Forward},
    {0, -2, EBuildingRotation::Back},
};

}  // namespace

void BuildingWall::RefreshBuildingTrack(const tw::Vector3& rReferencePosition,
                                        BuildingManager& rManager) {
    const Vector3Int g = rManager.WorldPositionToGPosition(rReferencePosition);
    // One cell above the base of the section.
    const Vector3Int c{(g.x / kXSize) * kXSize, (g.y / kYSize) * kYSize + 1,
                       (g.z / kZSize) * kZSize};
    for (int32_t i = -1; i <= 1; ++i) {
        for (int32_t j = -1; j <= 1; ++j) {
            const Vector3Int p{c.x + kXSize * i, c.y, c.z + kZSize * j};
            if (rManager.CheckBuildingType<BuildingFloor>(p, 0, -1, 0, true)) {
                for (const Edge& e : kEdges)
                    rManager.CheckAndCreateBuildingTrack(*this, p, e.x, 0, e.z, e.rotation);
            }
            for (const Edge& e : kEdges) {
                // p sits one cell above the section's base, so -2 reaches one cell under that
                // base, into the storey below.
                if (rManager.CheckBuildingType<BuildingWall>(p, e.x, -2, e.z, true))
                    rManager.CheckAndCreateBuildingTrack(*this, p, e.x, 0, e.z, e.rotation);
            }
            for (const Edge& e : kEdges) {
                // A full wall's extents reach 3 cells above its origin while a railing's stop at
                // 1, so this offset looks for the top of a full wall.
                if (rManager.CheckBuildingType<BuildingWall>(p, e.x, 3, e.z, true))
                    rManager.CheckAndCreateBuildingTrack(*this, p, e.x, kYSize, e.z, e.rotation);
            }
        }
    }
}

}  // namespace Game::Tidewend
