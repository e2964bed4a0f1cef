#pragma once

#include "game/objects/IItemContainer.h"

namespace Game::Tidewend {

// A world object the player can pick up.
class IPickableObject : public virtual IItemContainer {
  public:
    // Goes back to a pool after a pick-up; otherwise it is destroyed.
    virtual bool AllocFromPool() const = 0;
    // The player takes it.
    virtual void Recv() = 0;
};

}  // namespace Game::Tidewend
