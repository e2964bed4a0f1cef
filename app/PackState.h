#pragma once

#include "engine/serialize/JsonValue.h"
#include "game/inventory/ItemSlot.h"

namespace Game::Tidewend {

// The "pack" section of the state dump: the quick, pocket and equipment slots of the
// player module, each as {"item", "count"} in list order (an empty slot reads item 0),
// the held slot as {"list", "index", "item"} or null, and the carried weight. Null (no
// section) without a player module.
class PackState {
  public:
    static constexpr const char* kSection = "pack";

    static tw::JsonValue Collect();
    // [{"item", "count"}, ...] in list order; a missing slot reads as an empty one.
    static tw::JsonValue SlotListValue(const ItemSlotList& rList);
    // Once per run: the section reads the module when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
