#pragma once

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace tw::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by a fill rect (anchored from the start
// up to the value) and a handle rect (anchored at the value) and set by pressing or
// dragging along it. Every actual change of the value raises OnValueChanged, from code
// too; setting the value it has raises nothing.
class Slider : public Selectable,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
  public:
    float GetValue() const { return mValue; }
    // Clamped to the range (and rounded to whole numbers when set so).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float value);
    float GetMinValue() const { return mMin; }
    float GetMaxValue() const { return mMax; }
    // A minimum above the maximum is refused; the value is clamped into the new range.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return mWholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection GetDirection() const { return mDirection; }
    void SetDirection(SliderDirection direction);

    RectTransform* GetFillRect() const { return mFill.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* GetHandleRect() const { return mHandle.Get(); }
    void SetHandleRect(RectTransform* handle);

    UIEvent<float>& OnValueChanged() { return mOnValueChanged; }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

  protected:
    // A slider read from a template shows its value.
    void OnEnable() override { UpdateVisuals(); }

  private:
    friend void RegisterWidgetTypes();
    void Set(float value, bool notify);
    float Clean(float value) const;
    void UpdateVisuals();
    void FromPointer(const PointerEventData& e);

    float mMin = 0;
    float mMax = 1;
    float mValue = 0;
    bool mWholeNumbers = false;
    SliderDirection mDirection = SliderDirection::LeftToRight;
    Ref<RectTransform> mFill;
    Ref<RectTransform> mHandle;
    UIEvent<float> mOnValueChanged;
};

}  // namespace tw::ui
