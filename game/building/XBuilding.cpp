/*
 * Hands out a view that points into the building module itself, so it must not outlive it.
 */
#include "game/building/XBuilding.h"

#include "game/building/MBuilding.h"

namespace Game::Tidewend {

XBuilding XBuilding::From(MBuilding& rBuilding) {
    XBuilding x;
    x.mBuilding = &rBuilding;
    x.BuildingStateList = &rBuilding.BuildingStateList;
    return x;
}

}  // namespace Game::Tidewend
