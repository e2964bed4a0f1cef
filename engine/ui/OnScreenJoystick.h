#pragma once

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace tw::ui {

// The movement stick of the touch screen: a press on its rect sets the stick's centre,
// dragging moves it (InputAdapter::TouchStick, the move action's touch source), the
// release lets it go. `radius` is in reference units; the knob, when set, shows the
// stick's value.
class OnScreenJoystick : public Selectable,
                         public IPointerDownHandler,
                         public IInitializePotentialDragHandler,
                         public IDragHandler,
                         public IPointerUpHandler {
  public:
    float GetRadius() const { return mRadius; }
    // Radii of 1 unit or less are refused.
    void SetRadius(float radius);
    RectTransform* GetKnob() const { return mKnob.Get(); }
    void SetKnob(RectTransform* knob) { mKnob = knob; }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

  protected:
    void OnDisable() override;

  private:
    friend void RegisterWidgetTypes();
    void ShowKnob();

    float mRadius = 80.0f;
    Ref<RectTransform> mKnob;
    int mPointer = -1000;
};

}  // namespace tw::ui
