/*
 * Keeps the installed factory function and calls it on every Get; without one, Get returns null.
 */
#include "game/hub/IBuildingModel.h"

namespace Game::Tidewend {

namespace {
IBuildingModel::Factory gFactory = nullptr;
}

IBuildingModel* IBuildingModel::Get() {
    return gFactory ? gFactory() : nullptr;
}

void IBuildingModel::SetFactory(Factory rFactory) {
    gFactory = rFactory;
}

}  // namespace Game::Tidewend
