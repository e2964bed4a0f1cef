#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIItemSlot.h"

namespace Game::Tidewend {

class MBuildingState;
class UIItemSplitData;

// The storage panel: the pocket grid beside the slots of the storage building under the
// aim. A selection in one list clears the other; use and equip apply to pocket slots only.
class UIStorage : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIStorage";

    using SlotList = ListViewControl<UIItemSlot, ItemSlot>;

    SlotList PackList;
    SlotList StorageList;
    tw::Ref<tw::ui::Button> BtnDiscard;
    tw::Ref<tw::ui::Button> BtnSplit;
    tw::Ref<tw::ui::Button> BtnUse;
    tw::Ref<tw::ui::Button> BtnEquip;
    tw::Ref<tw::ui::Button> BtnClose;

    void Refresh();
    void RefreshButtonList();
    SlotList& LastSelectList() { return mIsPackLastSelectList ? PackList : StorageList; }
    bool IsPackLastSelectList() const { return mIsPackLastSelectList; }
    MBuildingState* CurrentBuilding() const { return mCurrentBuilding; }
    void OnSelectItem(ItemSlot* rSlot);
    void OnClickDiscard();
    void OnClickSplit();
    void OnClickUse();
    void OnClickEquip();
    void OnBtnClose();

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnSelectPack(ItemSlot* rSlot);
    void OnSelectStorage(ItemSlot* rSlot);
    ItemSlot* Selected();

    bool mIsPackLastSelectList = true;
    MBuildingState* mCurrentBuilding = nullptr;
    std::shared_ptr<UIItemSplitData> mSplit;
    std::vector<std::pair<tw::ui::Button*, int>> mTokens;
};

}  // namespace Game::Tidewend
