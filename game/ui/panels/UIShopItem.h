#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/data/DataShop.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/widgets/TListItem.h"
#include "game/ui/widgets/UIItemSlot.h"

namespace Game::Tidewend {

// One shop row: the item and count it gives and a video button that pays for it.
class UIShopItem : public TListItem<UIShopItem, DataShop> {
  public:
    static constexpr const char* kTemplateName = "UIShopItem";
    static constexpr const char* kAdRoute = "商店界面";

    tw::Ref<UIItemSlot> ItemSlotView;
    tw::Ref<tw::ui::Button> BtnAd;

    void Refresh() override;
    // Refused with a tip, and no video, when the reward would not fit the pack.
    void OnClickAd();

    // Back in the pool the row forgets its data.
    void OnFree() override { Data = nullptr; }

  protected:
    void OnDestroy() override;

  private:
    // The slot the row shows; it belongs to no inventory.
    std::shared_ptr<ItemSlot> mSlot;
};

}  // namespace Game::Tidewend
