#pragma once

#include "engine/core/Behaviour.h"

namespace tw::ui {

// Clips what its object's children draw, and where they take hits, to its object's rect
// (the screen box around it). Its own graphic is drawn only with `showMaskGraphic`.
class Mask final : public Behaviour {
  public:
    Mask() { SetReceivesUpdates(false); }
    bool ShowsMaskGraphic() const { return mShowGraphic; }
    void SetShowMaskGraphic(bool show) { mShowGraphic = show; }

  private:
    friend void RegisterWidgetTypes();
    bool mShowGraphic = true;
};

}  // namespace tw::ui
