#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tw::ui {

class RectTransform;

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its object's rect to what the content on the same object wants (a grid's cells,
// a text's lines), along the axes set to PreferredSize; the anchors are kept.
class ContentSizeFitter final : public Behaviour {
  public:
    ContentSizeFitter();

    FitMode GetHorizontalFit() const { return mHorizontal; }
    void SetHorizontalFit(FitMode mode);
    FitMode GetVerticalFit() const { return mVertical; }
    void SetVerticalFit(FitMode mode);

    // During layout: sets the size delta of `self` from its content; true when it changed.
    bool Fit(RectTransform& self, const Rect& current);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterWidgetTypes();
    FitMode mHorizontal = FitMode::Unconstrained;
    FitMode mVertical = FitMode::Unconstrained;
};

}  // namespace tw::ui
