/*
 * Begins the attack on press and ends it on release, with drags in between going to LookBy.
 */
#include "game/ui/widgets/UIAttackBtn.h"

#include "game/characters/CharacterPlayer.h"
#include "game/ui/widgets/PlayerLook.h"

namespace Game::Tidewend {

void UIAttackBtn::OnPointerDown(tw::ui::PointerEventData& e) {
    // Without this the first drag would be measured from where the previous one ended.
    mPointerDownPosition = e.position;
    if (CharacterPlayer* player = CurrentPlayer())
        player->OnBeginAttack();
}

void UIAttackBtn::OnDrag(tw::ui::PointerEventData& e) {
    LookBy(mPointerDownPosition, e.position);
}

void UIAttackBtn::OnPointerUp(tw::ui::PointerEventData&) {
    if (CharacterPlayer* player = CurrentPlayer())
        player->OnEndAttack();
}

}  // namespace Game::Tidewend
