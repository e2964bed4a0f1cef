/*
 * Discards the item of the slot being dragged when it is dropped here; a drop with no drag origin
 * or no slot data does nothing.
 */
#include "game/ui/widgets/UIItemDiscard.h"

#include "game/player/MPlayerUtility.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/UIItemSlotDragData.h"

namespace Game::Tidewend {

void UIItemDiscard::OnDrop(tw::ui::PointerEventData&) {
    const UIItemSlot* origin = UIItemSlotDragData::DragOrigin.Get();
    if (origin != nullptr && origin->Data != nullptr)
        MPlayerUtility::DiscardItem(origin->Data);
}

}  // namespace Game::Tidewend
