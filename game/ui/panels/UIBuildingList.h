#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/data/DataItem.h"
#include "game/ui/panels/UICraft.h"
#include "game/ui/panels/UICraftListItem.h"
#include "game/ui/widgets/ListViewControl.h"

namespace Game::Tidewend {

// The pieces the hammer can build, with the chosen piece's recipe. Choosing sets the
// hammer's piece; the hammer pays when it places it.
class UIBuildingList : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIBuildingList";

    ListViewControl<UICraftListItem, DataItem> Building;
    tw::Ref<UICraft> BuildingCraft;
    tw::Ref<tw::ui::Button> BtnClose;

    UIBuildingList();

    // Called on entering the panel's mode.
    void Refresh();
    void DefaultSelect();
    void OnBuildingCraftListSelect(DataItem* rItem);
    // The detail's craft action, authored on the template as the by-name call
    // "OnBuildingCraft".
    void OnBuildingCraft(DataItem* rItem);
    void OnBtnClose();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<DataItem*> mList;
    int mCloseToken = 0;
};

}  // namespace Game::Tidewend
