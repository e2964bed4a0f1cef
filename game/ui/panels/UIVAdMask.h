#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

// The overlay over a rewarded video: pauses the game while it is shown and lets the
// player close it once the video ended or a real-time time-out passed. The component
// sits on the overlay's root, which it shows and hides.
class UIVAdMask : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIVAdMask";
    static constexpr float kNoVideo = -1.0f;

    // Real seconds a video may run before closing is offered.
    float TimeOut = 10.0f;
    tw::Ref<tw::GameObject> ActiveVAd;
    tw::Ref<tw::GameObject> FinishVAd;
    tw::Ref<tw::ui::Button> BtnClose;

    // Once, by the main screen when it starts.
    void Initialize();
    void OnClose();

    float VAdStartTime() const { return mVAdStartTime; }
    void SetVAdStartTime(float fTime) { mVAdStartTime = fTime; }
    bool IsCanCancel() const { return mIsCanCancel; }
    void SetIsCanCancel(bool bValue);
    bool IsRunning() const { return mVAdStartTime != kNoVideo; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void GameEvent_OnVAdStart();
    void GameEvent_OnVAdFinish();
    void Unsubscribe();

    float mVAdStartTime = kNoVideo;
    bool mIsCanCancel = false;
    // The pause this overlay raised and has not lowered yet.
    bool mPaused = false;
    int mCloseToken = 0;
};

}  // namespace Game::Tidewend
