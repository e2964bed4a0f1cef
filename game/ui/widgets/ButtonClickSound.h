#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tw {
class AudioClip;
}
namespace tw::ui {
class Button;
}

namespace Game::Tidewend {

// Plays a click sound, without delay, whenever the button on its own object clicks.
class ButtonClickSound : public tw::Behaviour {
  public:
    // Authored; left empty it is the synthesiser's click.
    tw::Ref<tw::AudioClip> ClickSfx;

    void Start() override;
    void OnDestroy() override;
    void OnBtnClick();

  private:
    tw::Ref<tw::ui::Button> mSelfBtn;
    int mListener = 0;
};

}  // namespace Game::Tidewend
