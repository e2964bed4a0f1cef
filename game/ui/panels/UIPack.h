#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIItemSlot.h"

namespace Game::Tidewend {

class UIItemSplitData;

// The inventory panel: the equip slots, the pocket grid, attack and defence, and the
// discard, split, use and equip buttons for the selected pocket slot.
class UIPack : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIPack";

    // One view per equip slot of the player, in the player's order.
    std::vector<tw::Ref<UIItemSlot>> EquipList;
    ListViewControl<UIItemSlot, ItemSlot> PackList;
    tw::Ref<tw::ui::Text> Att;
    tw::Ref<tw::ui::Text> Def;
    tw::Ref<tw::ui::Button> BtnDiscard;
    tw::Ref<tw::ui::Button> BtnSplit;
    tw::Ref<tw::ui::Button> BtnUse;
    tw::Ref<tw::ui::Button> BtnEquip;
    tw::Ref<tw::ui::Button> BtnClose;

    void Refresh();
    void RefreshInfo();
    void RefreshButtonList();
    void OnSelectItem(ItemSlot* rSlot);
    void OnClickDiscard();
    void OnClickSplit();
    void OnClickUse();
    void OnClickEquip();
    void OnBtnClose();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    ItemSlot* Selected() const;

    // The open split request; the dialog answers it later.
    std::shared_ptr<UIItemSplitData> mSplit;
    std::vector<std::pair<tw::ui::Button*, int>> mTokens;
};

}  // namespace Game::Tidewend
