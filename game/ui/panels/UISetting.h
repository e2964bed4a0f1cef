#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/player/EQualityType.h"

namespace Game::Tidewend {

// The settings popup: three render-quality levels. It pauses the game once while shown
// and resumes it once by whichever path it closes. The component sits on the popup's
// root, which it shows and hides.
class UISetting : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UISetting";

    tw::Ref<tw::ui::Button> BtnLow;
    tw::Ref<tw::ui::Button> BtnMedium;
    tw::Ref<tw::ui::Button> BtnHigh;
    tw::Ref<tw::ui::Button> BtnClose;

    // The main screen's settings button: shows or hides the popup.
    void OnBtnSettingPlane();
    void OnBtnClose();
    void OnBtnSettingLow() { Choose(EQualityType::Low); }
    void OnBtnSettingMedium() { Choose(EQualityType::Medium); }
    void OnBtnSettingHigh() { Choose(EQualityType::High); }

    bool IsShown() const { return mShown; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Choose(EQualityType nType);
    void Show();
    void Hide();
    void ReleasePause();

    // The pause raised when shown and not lowered yet.
    bool mPaused = false;
    bool mShown = false;
    bool mWired = false;
    int mTokens[4] = {};
};

}  // namespace Game::Tidewend
