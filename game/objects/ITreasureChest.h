#pragma once

namespace Game::Tidewend {

// A chest that stays shut until something unlocks it.
class ITreasureChest {
  public:
    virtual ~ITreasureChest() = default;
    virtual bool IsLock() const = 0;
    virtual void Unlock() = 0;
};

}  // namespace Game::Tidewend
