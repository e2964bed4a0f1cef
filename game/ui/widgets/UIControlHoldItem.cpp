/*
 * Ties the control to a slot and starts loading its icon, then ends the attack when the control
 * dies.
 */
#include "game/ui/widgets/UIControlHoldItem.h"

#include "game/characters/CharacterPlayer.h"
#include "game/data/DataItem.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/widgets/PlayerLook.h"
#include "game/ui/widgets/UIUtility.h"

namespace Game::Tidewend {

void UIControlHoldItem::SetData(ItemSlot* rSlot) {
    Slot = rSlot;
    // Slot is already stored by now; an empty one skips only the icon.
    if (rSlot == nullptr || rSlot->IsEmpty())
        return;
    if (DataItem* row = rSlot->Data())
        UIUtility::LoadSpriteAsync(Icon.Get(), row->Icon);
}

void UIControlHoldItem::OnDied() {
    Skerrow::GameObjectPrefab::OnDied();
    if (CharacterPlayer* player = CurrentPlayer())
        player->OnEndAttack();
}

}  // namespace Game::Tidewend
