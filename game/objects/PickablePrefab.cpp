#include "game/world/PickablePrefab.h"

#include "game/state/IWorldModel.h"

namespace Game::Tidewend {

void PickablePrefab::Recv() {
    if (IWorldModel* world = IWorldModel::Current())
        world->PlayerPick(*this, false);
}

}  // namespace Game::Tidewend
