#pragma once

#include <cstdint>

#include "game/building/EItemSlotCreatingType.h"

namespace Game::Tidewend {

class MBuildingState;

// One entry of a crafting building's queue: Num units of ItemId. StartTime is the local
// wall clock, in ticks of 100 ns, at which the current unit started.
class ItemSlotCreating {
  public:
    int32_t ItemId = 0;
    int32_t Num = 0;
    EItemSlotCreatingType State = EItemSlotCreatingType::Pending;
    int64_t StartTime = 0;

    MBuildingState* Owner() const { return mOwner; }
    void SetOwner(MBuildingState* rOwner) { mOwner = rOwner; }

  private:
    // Bound after loading and at creation; not saved.
    MBuildingState* mOwner = nullptr;
};

}  // namespace Game::Tidewend
