/*
 * Passes a pick-up on to the current world module, or does nothing without one.
 */
#include "game/objects/PickablePrefab.h"

#include "game/hub/IWorldModel.h"

namespace Game::Tidewend {

void PickablePrefab::Recv() {
    if (IWorldModel* world = IWorldModel::Current())
        world->PlayerPick(*this, false);
}

}  // namespace Game::Tidewend
