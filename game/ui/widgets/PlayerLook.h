#pragma once

#include "engine/core/Math.h"

namespace Game::Tidewend {

class CharacterPlayer;

// The registered player controller of the world module, or none; the module is not made.
CharacterPlayer* CurrentPlayer();
// Turns the view by the pointer's move since `rLast` and makes the pointer the new `rLast`.
void LookBy(tw::Vector2& rLast, tw::Vector2 rPosition);

}  // namespace Game::Tidewend
