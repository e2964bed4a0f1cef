#include "game/building/BuildingFloor.h"

#include <algorithm>
#include <array>

#include "game/building/BuildingManager.h"

namespace Game::Tidewend {

tw::Vector3 BuildingFloor::GetEmptyPosition(const tw::Vector3& rReferencePosition,
                                            BuildingManager& rManager) const {
    const Vector3Int g = rManager.WorldPositionToGPosition(rReferencePosition);
    // Integer division truncates toward zero, as the places are laid out.
    const int32_t w = std::max(XSize(), 1);
    const int32_t d = std::max(ZSize(), 1);
    const Vector3Int c{(g.x / w) * w, (g.y / kYSize) * kYSize, (g.z / d) * d};
    const std::array<std::array<int32_t, 2>, 8> neighbours{
        {{-w, 0}, {w, 0}, {0, -d}, {0, d}, {-w, -d}, {w, d}, {-w, d}, {w, -d}}};
    for (const auto& [dx, dz] : neighbours) {
        if (rManager.GetBuildingType(c, dx, 0, dz) == nullptr)
            return BuildingManager::GPositionToPosition({c.x + dx, c.y, c.z + dz});
    }
    return BuildingManager::GPositionToPosition(c);
}

}  // namespace Game::Tidewend
