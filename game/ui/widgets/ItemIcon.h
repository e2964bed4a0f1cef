#pragma once

#include <cstdint>

namespace tw {
class Sprite;
}

namespace Game::Tidewend {

// The icon sprite of an item row, from the sprite registry by the row's icon path.
class ItemIcon {
  public:
    // Null for an unknown id or an icon that is not registered.
    static tw::Sprite* Find(int32_t nItemId);
};

}  // namespace Game::Tidewend
