#pragma once

#include <memory>
#include <vector>

namespace Game::Tidewend {

class MBuilding;
class MBuildingState;

// A view of the building module for inspection; it changes nothing.
struct XBuilding {
    MBuilding* mBuilding = nullptr;
    std::vector<std::shared_ptr<MBuildingState>>* BuildingStateList = nullptr;

    static XBuilding From(MBuilding& rBuilding);
};

}  // namespace Game::Tidewend
