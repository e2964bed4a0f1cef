/*
 * Holds one factory function that each Get calls again; the result is not cached here.
 */
#include "game/hub/IGuide.h"

namespace Game::Tidewend {

namespace {
IGuide::Factory gFactory = nullptr;
}  // namespace

IGuide* IGuide::Get() {
    return gFactory ? gFactory() : nullptr;
}

void IGuide::SetFactory(Factory rFactory) {
    gFactory = rFactory;
}

}  // namespace Game::Tidewend
