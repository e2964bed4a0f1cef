#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

// The stand-in video panel: counts down on real time (so also while the game is paused)
// and reports a watched video when it runs out or on Ok, an unwatched one on Cancel. The
// component sits on the panel's root, which it activates and deactivates.
class UIFakeAD : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIFakeAD";
    static constexpr float kShowTime = 15.0f;

    tw::Ref<tw::ui::Text> Timer;
    tw::Ref<tw::ui::Button> Ok;
    tw::Ref<tw::ui::Button> Cancel;

    void StartAD();
    void OnClickOk();
    void OnClickCancel();

    float EndTime() const { return mEndTime; }
    bool IsCounting() const { return mCounting; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void GameEvent_OnVADFakeShow() {}
    void Hide();

    // Real seconds since start-up.
    float mEndTime = 0.0f;
    float mLastUpdateTime = 0.0f;
    // Set by StartAD until an answer: a panel shown some other way (a fresh copy from the
    // pool) does not answer a video by itself.
    bool mCounting = false;
    int mOkToken = 0;
    int mCancelToken = 0;
};

}  // namespace Game::Tidewend
