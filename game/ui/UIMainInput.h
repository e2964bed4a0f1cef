#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace tw::ui {
class RectTransform;
}

namespace Game::Tidewend {

class UIMain;

// The desktop's way into the main screen. The interface takes the touches; the mouse turns
// the view (captured) only while the world allows control and camera, and is a pointer of
// the interface otherwise. Escape frees it and counts as a click on the blank screen; a
// click on the blank screen captures it again. Keys tap their widget's centre through the
// pointer system, except while a text field has the focus.
class UIMainInput : public tw::Behaviour {
  public:
    // The widget a key stands for now, or null (hidden, absent, no such key).
    static tw::ui::RectTransform* KeyWidget(const UIMain& rScreen, tw::Key nKey);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void GameEvent_OnBlankScreenClick();

    tw::Ref<UIMain> mScreen;
    bool mRaising = false;
    bool mSubscribed = false;
};

}  // namespace Game::Tidewend
