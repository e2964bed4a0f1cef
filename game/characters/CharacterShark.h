#pragma once

#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

// The shark, a pooled creature handed out by the template pool. Movement, the two
// hunting modes and the bite are added by the creature code on top of this pooled base.
class CharacterShark : public Skerrow::GameObjectPrefab {};

}  // namespace Game::Tidewend
