#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace Game::Tidewend {

// A drop area: equipment dropped here goes to the player's equip slot of its pair.
class UIItemSlotAllEquip : public tw::Behaviour, public tw::ui::IDropHandler {
  public:
    void OnDrop(tw::ui::PointerEventData& e) override;
};

}  // namespace Game::Tidewend
