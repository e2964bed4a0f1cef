#pragma once

#include "engine/core/Behaviour.h"

namespace tw::ui {

// The base of the controls: whether it reacts to the pointer. A control is interactable
// when its own flag is set and no canvas group above it says otherwise.
class Selectable : public Behaviour {
  public:
    Selectable() { SetReceivesUpdates(false); }
    bool IsInteractable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }
    // Interactable, active and enabled, and allowed by the canvas groups.
    bool IsInteractableNow() const;

  private:
    friend void RegisterWidgetTypes();
    bool mInteractable = true;
};

}  // namespace tw::ui
