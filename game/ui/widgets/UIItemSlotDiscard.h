#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace Game::Tidewend {

// A drop area: an item slot dropped here asks for the amount to discard.
class UIItemSlotDiscard : public tw::Behaviour, public tw::ui::IDropHandler {
  public:
    void OnDrop(tw::ui::PointerEventData& e) override;
};

}  // namespace Game::Tidewend
