#include "game/hub/IWorldModel.h"

namespace Game::Tidewend {

namespace {
IWorldModel* gCurrentWorld = nullptr;
}

IWorldModel* IWorldModel::Current() {
    return gCurrentWorld;
}

void IWorldModel::SetCurrent(IWorldModel* rWorld) {
    gCurrentWorld = rWorld;
}

}  // namespace Game::Tidewend
