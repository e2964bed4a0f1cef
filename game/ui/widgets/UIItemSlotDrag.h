#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

class UIItemSlot;

// The ghost of a dragged item slot, pooled on its own. It shows the slot's icon and follows
// the slot's changes while bound; freed or rebound, it stops listening to the old slot.
class UIItemSlotDrag : public TListItem<UIItemSlot, ItemSlot> {
  public:
    static constexpr const char* kTemplateName = "UIItemSlotDrag";

    tw::Ref<tw::ui::Image> UIIcon;

    void SetData(ItemSlot* rSlot, bool bSelect) override;
    void Refresh() override;
    void OnFree() override;

  private:
    void StopListening();
    void OnSlotChanged(ItemSlot* rSlot);

    ItemSlot* mListened = nullptr;
};

}  // namespace Game::Tidewend
