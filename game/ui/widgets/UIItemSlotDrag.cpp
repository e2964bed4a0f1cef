/*
 * Keeps the drag ghost's icon in step with one ItemSlot: SetData moves the change subscription,
 * and a change runs Refresh until a rebinding or OnFree ends it.
 */
#include "game/ui/widgets/UIItemSlotDrag.h"

#include "framework/core/Delegate.h"
#include "game/ui/widgets/ItemIcon.h"

namespace Game::Tidewend {

void UIItemSlotDrag::SetData(ItemSlot* rSlot, bool bSelect) {
    StopListening();
    TListItem::SetData(rSlot, bSelect);
    if (rSlot != nullptr) {
        rSlot->OnSlotChanged.Subscribe(
            Skerrow::Delegate<void(ItemSlot*)>(this, &UIItemSlotDrag::OnSlotChanged));
        mListened = rSlot;
    }
}

void UIItemSlotDrag::Refresh() {
    tw::ui::Image* icon = UIIcon.Get();
    if (icon == nullptr)
        return;
    // A slot emptied in mid-drag clears the sprite, so the ghost does not go on showing the old
    // item.
    icon->SetSprite(Data != nullptr && !Data->IsEmpty() ? ItemIcon::Find(Data->ItemId) : nullptr);
}

void UIItemSlotDrag::OnFree() {
    StopListening();
}

void UIItemSlotDrag::StopListening() {
    // Does nothing when no slot is subscribed, as when OnFree follows SetData(nullptr).
    if (mListened != nullptr)
        mListened->OnSlotChanged.Unsubscribe(
            Skerrow::Delegate<void(ItemSlot*)>(this, &UIItemSlotDrag::OnSlotChanged));
    mListened = nullptr;
}

void UIItemSlotDrag::OnSlotChanged(ItemSlot*) {
    Refresh();
}

}  // namespace Game::Tidewend
