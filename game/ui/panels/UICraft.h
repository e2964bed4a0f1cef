#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/InspectorEvent.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/MulticastDelegate.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIItemSlotRequire.h"

namespace Game::Tidewend {

class DataItem;
class DataItemCraft;

// The detail of one recipe: icon, name, description and the ingredients with what the
// player holds of them. Its craft button raises the craft request.
class UICraft : public tw::Behaviour {
  public:
    DataItem* Item = nullptr;
    DataItemCraft* ItemCraft = nullptr;

    tw::Ref<tw::ui::Image> Icon;
    tw::Ref<tw::ui::Text> Name;
    tw::Ref<tw::ui::Text> Desc;
    tw::Ref<tw::ui::Button> BtnCraft;
    ListViewControl<UIItemSlotRequire, ItemSlot> RequireItemList;
    // The craft request with the item shown, for handlers added in code.
    Skerrow::MulticastDelegate<DataItem*> OnCraft{"UICraft.OnCraft"};
    // The same request authored on a template: by-name calls whose receivers read Item.
    tw::InspectorEvent OnCraftCalls;

    void SetData(DataItem* rItem);
    void Refresh();
    // The craft button.
    void OnClick();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnInventoryChanged(int32_t nItemId, int32_t nCount);

    // One free slot per ingredient, shown by the ingredient list.
    ItemSlotList mRequire;
    int mCraftToken = 0;
};

}  // namespace Game::Tidewend
