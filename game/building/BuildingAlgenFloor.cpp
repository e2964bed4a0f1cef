#include "game/building/BuildingAlgenFloor.h"

#include "game/building/BuildingFloor.h"
#include "game/building/BuildingManager.h"

namespace Game::Tidewend {

namespace {

// Tried in this order; the first is the section itself.
constexpr Vector3Int kOffsets[] = {
    {0, 0, 0}, {0, 0, 5},  {0, 0, -5},  {5, 0, 0},  {5, 0, -5},
    {5, 0, 5}, {-5, 0, 0}, {-5, 0, -5}, {-5, 0, 5},
};

}  // namespace

void BuildingAlgenFloor::RefreshBuildingTrack(const tw::Vector3& rReferencePosition,
                                              BuildingManager& rManager) {
    const Vector3Int g = rManager.WorldPositionToGPosition(rReferencePosition);
    const Vector3Int c{(g.x / kXSize) * kXSize, (g.y / kYSize) * kYSize + 1,
                       (g.z / kZSize) * kZSize};
    for (const Vector3Int& offset : kOffsets) {
        const Vector3Int p{c.x + offset.x, c.y + offset.y, c.z + offset.z};
        // Exactly a floor: anchors and nets are floors one cannot stand a piece on.
        if (rManager.CheckBuildingType<BuildingFloor>(p, 0, -1, 0, false))
            rManager.CheckAndCreateBuildingTrack(*this, p, 0, 0, 0, EBuildingRotation::None);
    }
}

}  // namespace Game::Tidewend
