/*
 * Forwards slot actions to the player, the worn slot or the event hub, doing nothing when a needed
 * object is absent.
 */
#include "game/ui/panels/PocketSlotActions.h"

#include "game/data/DataItemEquip.h"
#include "game/hub/GameEvent.h"
#include "game/inventory/ItemSlot.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend::PocketSlotActions {

void Use(ItemSlot* slot) {
    MPlayer* player = MPlayer::Instance();
    if (slot != nullptr && player != nullptr)
        player->DoUseItem(slot);
}

void Equip(ItemSlot* slot) {
    const MPlayer* player = MPlayer::Instance();
    DataItemEquip* equip = slot != nullptr ? slot->Equip() : nullptr;
    if (equip == nullptr || player == nullptr)
        return;
    ItemSlot* worn = player->GetEquip(equip->Pair);
    // Dropping the selected slot onto the worn one makes the exchange; if both are the same slot,
    // the equipment is already worn.
    if (worn != nullptr && worn != slot)
        worn->OnDrop(*slot);
}

void Close() {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchMainUI();
}

}  // namespace Game::Tidewend::PocketSlotActions
