#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/building/ItemSlotCreating.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/panels/UIItemSlotCreating.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/UIItemSlotRequire.h"

namespace Game::Tidewend {

class MBuildingState;

// A crafting building's panel: the pocket, what the building can make, the chosen
// item's ingredients with the create button, and the building's queue.
class UIBuildingCreate : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIBuildingCreate";
    static constexpr const char* kChooseTip = "选择需要创建的道具";
    static constexpr const char* kMissingTip = "无法创建道具，材料不足";

    ListViewControl<UIItemSlot, ItemSlot> PackList;
    ListViewControl<UIItemSlot, ItemSlot> BuildingItemList;
    ListViewControl<UIItemSlotRequire, ItemSlot> RequireItemList;
    ListViewControl<UIItemSlotCreating, ItemSlotCreating> CreatingItemList;
    tw::Ref<tw::ui::Button> UICreate;
    tw::Ref<tw::ui::Text> Title;
    tw::Ref<tw::GameObject> CreatingItemRoot;
    tw::Ref<tw::ui::Button> BtnClose;

    // Called on entering the panel's mode.
    void Refresh();
    void RefreshCreating();
    void RefreshRequire();
    void OnClickCreate();
    // Choosing a craftable item, from the list or a handler bound on the scene.
    void OnSelectBuildingItem(ItemSlot* rSlot);
    void OnBtnClose();

    int32_t SelectItemId() const { return mSelectItemId; }
    MBuildingState* CurrentBuilding() const { return mBuilding; }

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnAddItem(int32_t nItemId, int32_t nCount);

    int32_t mSelectItemId = 0;
    MBuildingState* mBuilding = nullptr;
    ItemSlotList mCraftable;
    ItemSlotList mRequire;
    int mCreateToken = 0;
    int mCloseToken = 0;
};

}  // namespace Game::Tidewend
