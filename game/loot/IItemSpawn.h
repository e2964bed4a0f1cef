#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/items/Item.h"

namespace Game::Tidewend {

// A loot rule of a scene object: a fresh list of items at every spawn. Authored with its
// concrete class.
class IItemSpawn : public tw::Reflected {
  public:
    ~IItemSpawn() override = default;
    // A new list, owned by the caller.
    virtual std::vector<Item> DoSpawn() = 0;
};

}  // namespace Game::Tidewend
