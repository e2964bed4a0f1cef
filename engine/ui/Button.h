#pragma once

#include "engine/core/InspectorEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace tw::ui {

// A click target. A click runs the authored calls (messages of the template), then the
// listeners added in code, in the order they were added.
class Button : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<>& OnClick() { return mOnClick; }
    // The calls authored on a template.
    InspectorEvent& PersistentOnClick() { return mPersistent; }

    // Clicks when interactable (keys and scripts use it too).
    void Press();
    void OnPointerClick(PointerEventData& e) override;

  private:
    friend void RegisterWidgetTypes();
    UIEvent<> mOnClick;
    InspectorEvent mPersistent;
};

}  // namespace tw::ui
