#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

// The popup on reaching a level: pauses the game and offers the level's perk points once
// more for a rewarded video. It pauses once while shown, however many levels come, and
// each closing path resumes once. The component sits on the popup's root.
class UIPlayerLevelUp : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIPlayerLevelUp";
    static constexpr const char* kAdRoute = "角色升级界面";

    tw::Ref<tw::ui::Text> NormalPerkNum;
    tw::Ref<tw::ui::Text> AdPerkNum;
    tw::Ref<tw::ui::Button> BtnNormalPerk;
    tw::Ref<tw::ui::Button> BtnAdPerk;

    // Once, by the main screen when it starts: listens for levels and hides the popup.
    void Initialize();
    void OnBtn_NormalPerk();
    void OnBtn_AdPerk();

    int32_t CurrentLevel() const { return mCurrentLevel; }
    bool IsShown() const { return mShown; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void GameEvent_OnPlayerLevelChanged(int32_t nLevel);
    void OnAdFinished(bool bIsFinish);
    void Unsubscribe();
    void Close();

    int32_t mCurrentLevel = 0;
    bool mShown = false;
    bool mPaused = false;
    int mNormalToken = 0;
    int mAdToken = 0;
};

}  // namespace Game::Tidewend
