#pragma once

#include "engine/ui/Button.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/data/DataShop.h"
#include "game/ui/panels/UIShopItem.h"
#include "game/ui/widgets/ListViewControl.h"

namespace Game::Tidewend {

// The shop of the main screen's shop mode: one row per shop table row, each paid for by a
// rewarded video. A click on a row selects nothing.
class UIShop : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIShop";

    // Unless set by whoever builds the panel, the scroll view is the first among its own
    // objects and the rows are the shop row template.
    ListViewControl<UIShopItem, DataShop> ShopList;
    tw::Ref<tw::ui::Button> BtnClose;

    // On entering the mode.
    void Refresh();
    void OnSelectItem(DataShop*) {}
    void OnBtnClose();

  protected:
    void Awake() override;
    // Entering the shop mode shows the panel.
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

  private:
    int mCloseToken = 0;
};

}  // namespace Game::Tidewend
