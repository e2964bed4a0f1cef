#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/objects/IPickHUD.h"

namespace Game::Tidewend {

// The main screen's aimed-object label: on each aim announcement the old label goes back
// to the object that made it and the new object's label is placed under Hud.
class PickHUDLabelHolder {
  public:
    tw::Ref<tw::ui::RectTransform> Hud;

    // Nothing for the current object. A destroyed object gave its label back itself.
    void OnPickHUDChanged(IPickHUD* rPickHUD);

    IPickHUD* Current() const { return mCurrent.Get(); }
    tw::ui::RectTransform* Label() const { return mLabel.Get(); }

  private:
    tw::Ref<IPickHUD> mCurrent;
    tw::Ref<tw::ui::RectTransform> mLabel;
};

}  // namespace Game::Tidewend
