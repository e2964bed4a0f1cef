#pragma once

#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

// The image that follows a dragged item slot, pooled on its own in the template pool.
// Its icon and slot binding are added by the slot views on top of this pooled base.
class UIItemSlotDrag : public Skerrow::GameObjectPrefab {};

}  // namespace Game::Tidewend
