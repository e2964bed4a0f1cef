/*
 * Keeps a plain pointer to the current player and neither creates nor deletes the object.
 */
#include "game/hub/IPlayerModel.h"

namespace Game::Tidewend {

namespace {
IPlayerModel* gCurrentPlayer = nullptr;
}

IPlayerModel* IPlayerModel::Current() {
    return gCurrentPlayer;
}

void IPlayerModel::SetCurrent(IPlayerModel* rPlayer) {
    gCurrentPlayer = rPlayer;
}

}  // namespace Game::Tidewend
