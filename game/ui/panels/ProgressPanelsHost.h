#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Game::Tidewend {

class UISetting;

// Puts the perk, task and shop panels into the main screen's planes, and the level-up
// popup, the settings popup and the video overlay over the screen, when the screen
// starts; the popups that listen for their events are initialized there once.
class ProgressPanelsHost {
  public:
    // The video overlay goes just below rFakeADPlane (when it is a child of rScreen), so
    // that the stand-in video panel lies above it and takes the taps.
    void Attach(tw::GameObject& rScreen, tw::GameObject* rPerkPlane, tw::GameObject* rTaskPlane,
                tw::GameObject* rShopPlane, tw::GameObject* rFakeADPlane);
    UISetting* Setting() const { return mSetting.Get(); }

  private:
    tw::Ref<UISetting> mSetting;
};

}  // namespace Game::Tidewend
