#pragma once

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/data/DataCraftType.h"
#include "game/data/DataItem.h"
#include "game/ui/panels/UICraft.h"
#include "game/ui/panels/UICraftListItem.h"
#include "game/ui/panels/UICraftListTypeItem.h"
#include "game/ui/widgets/ListViewControl.h"

namespace Game::Tidewend {

// The hand-craft panel: the unlocked hand recipes by category and all together, the
// chosen recipe's detail, and one item made per press of the craft button.
class UIQuickCreateCraft : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIQuickCreateCraft";
    // The interstitial's placement when the panel is shown.
    static constexpr const char* kAdRoute = "制作界面";
    static constexpr const char* kMissingItemsTip = "道具数量不足";
    static constexpr const char* kPackFullTip = "背包空间不足!!!";

    ListViewControl<UICraftListTypeItem, DataCraftType> CraftListType;
    ListViewControl<UICraftListItem, DataItem> CraftList;
    ListViewControl<UICraftListItem, DataItem> CraftListAll;
    tw::Ref<UICraft> Craft;
    tw::Ref<tw::GameObject> CraftListPlane;
    tw::Ref<tw::ui::Button> BtnCraft;
    tw::Ref<tw::ui::Button> BtnClose;

    // Called on entering the panel's mode.
    void Refresh();
    void RefreshCraftListAll();
    void RefreshCraftTypeList();
    void OnCraftListTypeSelect(DataCraftType* rType);
    void OnCraftListSelect(DataItem* rItem);
    // Makes one unit of the item, or tells why not.
    void OnCraft(DataItem* rItem);
    void OnBtnClose();
    // Clicks the first entry of the full list after this frame; nothing starts it here.
    tw::Routine DefaultSelectCraft(tw::Ref<UIQuickCreateCraft> rSelf);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnCraftItemUnlock(int32_t nItemId, bool bTipUnlock);

    std::vector<DataCraftType*> mTypes;
    std::vector<DataItem*> mList;
    std::vector<DataItem*> mAll;
    int mCloseToken = 0;
};

}  // namespace Game::Tidewend
