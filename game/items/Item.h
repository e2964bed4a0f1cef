#pragma once

#include <cstdint>
#include <memory>

#include "game/items/ItemDynamicData.h"
#include "game/stats/FXBehavior.h"

namespace Game::Tidewend {

// An item value: an id of the item table, a count and, for dynamic equipment, its
// generated data. Copies share the dynamic data (as spilled units of one stack do);
// Clone does not.
class Item {
  public:
    int32_t Id = 0;
    int32_t Count = 0;
    std::shared_ptr<ItemDynamicData> DyData;

    Item() = default;
    Item(int32_t nId, int32_t nCount) : Id(nId), Count(nCount) {}

    Item Clone() const;
    void UpdateLv(int32_t nLv, float fLvRate);
    void AddFXBehavior(const std::shared_ptr<FXBehavior>& rFXBehavior);
};

}  // namespace Game::Tidewend
