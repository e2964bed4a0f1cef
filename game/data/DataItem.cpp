/*
 * Fills the description's placeholders with the item's three behaviour values, in order.
 */
#include "game/data/DataItem.h"

#include "engine/core/Format.h"

namespace Game::Tidewend {

std::string DataItem::DescText() const {
    return tw::Format(Desc, BehaviorV1, BehaviorV2, BehaviorV3);
}

}  // namespace Game::Tidewend
