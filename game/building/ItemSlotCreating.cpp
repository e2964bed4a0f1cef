/*
 * Computes the displayed progress of a craft unit and keeps a reusable slot for showing the entry.
 */
#include "game/building/ItemSlotCreating.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/inventory/ItemSlot.h"

namespace Game::Tidewend {

double ItemSlotCreating::Progress(int64_t nNowTicks) const {
    const double x = static_cast<double>(nNowTicks - StartTime) / static_cast<double>(kCraftTicks);
    // The lift fades to nothing at one half: x = 0 gives 0.1, x = 0.25 gives 0.25 + 0.05 = 0.3, x
    // = 0.5 stays 0.5.
    const double lift = x < 0.5 ? (0.5 - x) * 0.2 : 0.0;
    return std::min(x + lift, 1.0);
}

double ItemSlotCreating::Progress() const {
    return Progress(tw::Time::LocalNow().Ticks());
}

ItemSlot* ItemSlotCreating::DisplaySlot() {
    if (!mDisplaySlot)
        mDisplaySlot = std::make_shared<ItemSlot>();
    mDisplaySlot->ItemId = ItemId;
    mDisplaySlot->Count = Num;
    return mDisplaySlot.get();
}

}  // namespace Game::Tidewend
