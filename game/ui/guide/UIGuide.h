#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/ui/guide/GuideMask.h"

namespace Game::Tidewend {

// The tutorial's pointer over the main screen: a finger on the edge of a control that
// faces the screen centre, bobbing toward it, and optionally the mask with a hole over
// the control. The component sits on the guide's root, which it shows and hides.
class UIGuide : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIGuide";
    // Within this distance of the centre on an axis the finger does not turn on it.
    static constexpr float kDeadZone = 50.0f;
    static constexpr float kBobDistance = 16.0f;
    static constexpr float kBobSpeed = 6.0f;

    // Placed and turned on the guide; its child "Arrow" bobs along it.
    tw::Ref<tw::ui::RectTransform> Finger;
    tw::Ref<GuideMask> Mask;

    void Show(tw::ui::RectTransform* rTarget, bool bVisibleMask, bool bAllowMask,
              bool bOnlyHorizontal);
    void Hide();
    void GuideFinger(tw::ui::RectTransform* rTarget, bool bOnlyHorizontal);

    bool IsFingerPlaying() const { return mFingerPlaying; }

  protected:
    void Update() override;

  private:
    bool mFingerPlaying = false;
    float mBobStart = 0.0f;
};

}  // namespace Game::Tidewend
