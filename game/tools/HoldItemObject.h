#pragma once

#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

// The pooled object a held tool hangs in the player's hand: the plain tools' kind, and the
// base of the hook's and the pole's.
class HoldItemObject : public Skerrow::GameObjectPrefab {};

}  // namespace Game::Tidewend
