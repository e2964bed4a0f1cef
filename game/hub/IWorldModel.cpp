/*
 * Keeps an installed world and a factory side by side; Current reads only the first.
 */
#include "game/hub/IWorldModel.h"

namespace Game::Tidewend {

namespace {
IWorldModel* gCurrentWorld = nullptr;
IWorldModel* (*gFactory)() = nullptr;
}  // namespace

IWorldModel* IWorldModel::Current() {
    return gCurrentWorld;
}

void IWorldModel::SetCurrent(IWorldModel* rWorld) {
    gCurrentWorld = rWorld;
}

IWorldModel* IWorldModel::Get() {
    // The factory wins even when a world is installed, and its result is not stored here.
    return gFactory ? gFactory() : gCurrentWorld;
}

void IWorldModel::SetFactory(IWorldModel* (*rFactory)()) {
    gFactory = rFactory;
}

}  // namespace Game::Tidewend
