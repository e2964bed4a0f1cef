/*
 * Spends one consumable to raise a property of the living player: initialization picks the
 * property from the item row, and a use adds the row's amount, takes one item and reports the item
 * id for statistics.
 */
#include "game/tools/IBItem.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/DataItem.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/inventory/ItemName.h"
#include "game/inventory/ItemSlot.h"

namespace Game::Tidewend {

void IBItem::OnInitialize(ItemSlot& rSlot) {
    ItemBehaviorUse::OnInitialize(rSlot);
    if (DataItem* row = rSlot.Data())
        PropType = static_cast<EPropPlayerType>(row->BehaviorV1);
}

void IBItem::Use() {
    ItemBehaviorUse::Use();
    ItemSlot* slot = mSlot;
    if (!slot)
        return;
    // Copied before AddCount, because the statistics event goes out after the slot may have been
    // emptied.
    const int32_t itemId = slot->ItemId;
    IWorldModel* world = IWorldModel::Current();
    DestructiblePlayerComponent* player = world ? world->CPlayerDestructible() : nullptr;
    // The early returns come before AddCount, so a use without a living player or a row costs no
    // item.
    if (!tw::IsAlive(player))
        return;
    DataItem* row = slot->Data();
    if (!row)
        return;
    player->AddProperty(PropType, row->BehaviorV2);
    tw::Log::Info(
        tw::Format("ItemUse, Name: {0}, Num: {1}", ItemName::GetName(*slot), slot->Count));
    // The last item empties the slot, which drops this behaviour: keep it to the end.
    std::shared_ptr<ItemBehavior> self = slot->Behavior;
    slot->AddCount(-1);
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastStatUseItem(itemId);
}

}  // namespace Game::Tidewend
