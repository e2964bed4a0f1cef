#pragma once

#include <cstdint>
#include <memory>

#include "game/building/EItemSlotCreatingType.h"

namespace Game::Tidewend {

class ItemSlot;
class MBuildingState;

// One entry of a crafting building's queue: Num units of ItemId. StartTime is the local
// wall clock, in ticks of 100 ns, at which the current unit started.
class ItemSlotCreating {
  public:
    // Wall-clock ticks of one unit's craft: 30 s.
    static constexpr int64_t kCraftTicks = 300'000'000;

    int32_t ItemId = 0;
    int32_t Num = 0;
    EItemSlotCreatingType State = EItemSlotCreatingType::Pending;
    int64_t StartTime = 0;

    MBuildingState* Owner() const { return mOwner; }
    void SetOwner(MBuildingState* rOwner) { mOwner = rOwner; }

    // The current unit's share done at nNowTicks: 0.1 at the start, joining the plain
    // share at one half, at most 1.
    double Progress(int64_t nNowTicks) const;
    // The same at the engine's wall clock.
    double Progress() const;

    // A slot showing (ItemId, Num) for the panels, brought up to date on every read.
    ItemSlot* DisplaySlot();

  private:
    // Bound after loading and at creation; not saved.
    MBuildingState* mOwner = nullptr;
    std::shared_ptr<ItemSlot> mDisplaySlot;
};

}  // namespace Game::Tidewend
