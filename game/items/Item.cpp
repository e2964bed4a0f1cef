/*
 * Creates dynamic data only when a level or modifier is first set, so plain items keep a null
 * DyData.
 */
#include "game/items/Item.h"

namespace Game::Tidewend {

Item Item::Clone() const {
    Item copy(Id, Count);
    if (DyData)
        copy.DyData = DyData->Clone();
    return copy;
}

void Item::UpdateLv(int32_t nLv, float fLvRate) {
    if (!DyData)
        DyData = std::make_shared<ItemDynamicData>();
    // Writes through the shared pointer, so plain copies of this item see the change too.
    DyData->Lv = nLv;
    DyData->LvRate = fLvRate;
}

void Item::AddFXBehavior(const std::shared_ptr<FXBehavior>& rFXBehavior) {
    if (!rFXBehavior)
        return;
    if (!DyData)
        DyData = std::make_shared<ItemDynamicData>();
    DyData->FxList.push_back(rFXBehavior);
}

}  // namespace Game::Tidewend
