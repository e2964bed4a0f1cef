#pragma once

#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

// A pooled island, handed out by the template pool. Generation, scattering and the
// spawn routines are added by the island code on top of this pooled base.
class IslandPrefab : public Skerrow::GameObjectPrefab {};

}  // namespace Game::Tidewend
