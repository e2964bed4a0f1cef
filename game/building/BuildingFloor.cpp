/*
 * Looks for places where a floor piece can go on the manager's cell grid. Both methods turn a
 * world position into a cell and cut it toward zero to a multiple of the piece's size.
 * GetEmptyPosition then returns the first neighbouring place without a piece, while
 * RefreshBuildingTrack asks the manager for a track wherever something can hold a floor. Nothing
 * is stored here between calls: occupancy and the track list belong to the manager.
 */
#include "game/building/BuildingFloor.h"

#include <algorithm>
#include <array>

#include "game/building/BuildingLadder.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingWall.h"

namespace Game::Tidewend {

namespace {

constexpr int32_t kReach = 2;

}  // namespace

tw::Vector3 BuildingFloor::GetEmptyPosition(const tw::Vector3& rReferencePosition,
                                            BuildingManager& rManager) const {
    const Vector3Int g = rManager.WorldPositionToGPosition(rReferencePosition);
    // Integer division truncates toward zero, as the places are laid out.
    const int32_t w = std::max(XSize(), 1);
    // A size of zero or less counts as 1, which keeps the divisions by w and d defined.
    const int32_t d = std::max(ZSize(), 1);
    const Vector3Int c{(g.x / w) * w, (g.y / kYSize) * kYSize, (g.z / d) * d};
    const std::array<std::array<int32_t, 2>, 8> neighbours{
        {{-w, 0}, {w, 0}, {0, -d}, {0, d}, {-w, -d}, {w, d}, {-w, d}, {w, -d}}};
    for (const auto& [dx, dz] : neighbours) {
        // Only the cell at each place's origin is looked at, straight neighbours before diagonal
        // ones.
        if (rManager.GetBuilding(c, dx, 0, dz) == nullptr)
            return BuildingManager::GPositionToPosition({c.x + dx, c.y, c.z + dz});
    }
    return BuildingManager::GPositionToPosition(c);
}

void BuildingFloor::RefreshBuildingTrack(const tw::Vector3& rReferencePosition,
                                         BuildingManager& rManager) {
    const Vector3Int g = rManager.WorldPositionToGPosition(rReferencePosition);
    const int32_t w = XSize();
    const int32_t d = ZSize();
    // Without a size there is no section to snap to, and the divisions below would be by zero.
    if (w <= 0 || d <= 0)
        return;
    // Integer division truncates toward zero, as the scan centre must.
    const Vector3Int c{(g.x / w) * w, (g.y / kYSize) * kYSize, (g.z / d) * d};
    const auto floorAt = [&rManager](const Vector3Int& p, int32_t x, int32_t y, int32_t z) {
        return rManager.CheckBuildingType<BuildingFloor>(p, x, y, z, true);
    };
    const auto wallAt = [&rManager](const Vector3Int& p, int32_t x, int32_t y, int32_t z) {
        return rManager.CheckBuildingType<BuildingWall>(p, x, y, z, true);
    };
    const auto ladderAt = [&rManager](const Vector3Int& p, int32_t x, int32_t y, int32_t z) {
        return rManager.CheckBuildingType<BuildingLadder>(p, x, y, z, true);
    };
    for (int32_t i = -kReach; i <= kReach; ++i) {
        for (int32_t j = -kReach; j <= kReach; ++j) {
            // Two storeys of 5 x 5 sections make at most 50 candidate places per call.
            for (const int32_t storey : {0, kYSize}) {
                const Vector3Int p{c.x + kXSize * i, c.y + storey, c.z + kZSize * j};
                if (OnlyFirstLayer && p.y >= kYSize)
                    continue;
                bool offered = floorAt(p, -w, 0, 0) || floorAt(p, w, 0, 0) ||
                               floorAt(p, 0, 0, -d) || floorAt(p, 0, 0, d);
                if (!offered && !OnlyFirstLayer) {
                    // Supports are sought two cells below p: walls two cells to the side, on the
                    // section's edges, ladders a whole piece size away.
                    offered = wallAt(p, -2, -2, 0) || wallAt(p, 2, -2, 0) || wallAt(p, 0, -2, 2) ||
                              wallAt(p, 0, -2, -2) || ladderAt(p, -w, -2, 0) ||
                              ladderAt(p, w, -2, 0) || ladderAt(p, 0, -2, -d) ||
                              ladderAt(p, 0, -2, d);
                }
                // The manager still drops the place if one of the floor's cells is taken or off
                // the map.
                if (offered)
                    rManager.CheckAndCreateBuildingTrack(*this, p, 0, 0, 0,
                                                         EBuildingRotation::None);
            }
        }
    }
}

}  // namespace Game::Tidewend
