#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/data/DataPlayerPerk.h"
#include "game/player/PlayerPerkState.h"
#include "game/ui/panels/UIPlayerPerkItem.h"
#include "game/ui/panels/UIPlayerPerkList.h"
#include "game/ui/widgets/ListViewControl.h"

namespace Game::Tidewend {

// The perk tree of the main screen's perk mode: one row per perk group, the chosen
// perk's requirements, its unlock, and a video for perk points. The choice is forgotten
// whenever the panel is shown or hidden.
class UIPlayerPerk : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIPlayerPerk";
    static constexpr const char* kAdRoute = "技能解锁界面";
    static constexpr int32_t kAdPerkNum = 2;

    // Unless set by whoever builds the panel, the scroll view is the first among its own
    // objects and the rows are the group template.
    ListViewControl<UIPlayerPerkList, PerkGroup> List;
    tw::Ref<tw::GameObject> SelectPanel;
    tw::Ref<UIPlayerPerkItem> SelectPerk;
    tw::Ref<tw::ui::Text> Desc;
    tw::Ref<tw::ui::Text> ReqDesc;
    tw::Ref<tw::ui::Text> ReqLv;
    tw::Ref<tw::ui::Text> ReqPerk;
    tw::Ref<tw::ui::Button> BtnUnlock;
    tw::Ref<tw::ui::Image> BtnUnlockAdFlag;
    tw::Ref<tw::ui::Button> BtnDoAdRecv;
    tw::Ref<tw::ui::Text> PerkNum;
    tw::Ref<tw::ui::Button> BtnClose;

    void Refresh();
    void RefreshSelect();
    void OnSelectPlayerPerk(TListItem<UIPlayerPerkItem, DataPlayerPerk>* rEntry);
    void OnBtnUnlock();
    void OnBtnDoAdRecv();
    void OnBtnClose();

    DataPlayerPerk* SelectData() const { return mSelectData; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void GameEvent_OnPlayerPerkUnlock(PlayerPerkState* rState);
    void Unsubscribe();

    DataPlayerPerk* mSelectData = nullptr;
    int mTokens[3] = {};
};

}  // namespace Game::Tidewend
