/*
 * Hands equipment from the current drag to the player's slot for its pair, through the same
 * ItemSlot::OnDrop that a drop on a single slot ends in.
 */
#include "game/ui/widgets/UIItemSlotAllEquip.h"

#include "game/data/DataItemEquip.h"
#include "game/player/MPlayer.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/UIItemSlotDragData.h"

namespace Game::Tidewend {

void UIItemSlotAllEquip::OnDrop(tw::ui::PointerEventData&) {
    const UIItemSlot* origin = UIItemSlotDragData::DragOrigin.Get();
    if (origin == nullptr || origin->Data == nullptr)
        return;
    const DataItemEquip* equip = origin->Data->Equip();
    const MPlayer* player = MPlayer::Instance();
    if (equip == nullptr || player == nullptr)
        return;
    ItemSlot* target = player->GetEquip(equip->Pair);
    // Worn equipment may be dropped back on this area: target and origin are then one slot, and
    // nothing moves.
    if (target != nullptr && target != origin->Data)
        target->OnDrop(*origin->Data);
}

}  // namespace Game::Tidewend
