/*
 * Keeps a list of the player's active foods in step with the player's properties. The handler
 * stays registered from Start to OnDestroy, so changes are followed while the component is
 * disabled too.
 */
#include "game/ui/panels/UIFoodList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

using RefreshHandler = Skerrow::Delegate<void()>;

}  // namespace

void UIFoodList::Awake() {
    if (ItemList.List.Get() == nullptr)
        ItemList.List = GetGameObject()->GetComponentInChildren<tw::ui::ScrollRect>(true);
    if (ItemList.PrefabName.empty())
        ItemList.PrefabName = UIFoodListItem::kTemplateName;
}

void UIFoodList::Start() {
    if (GameEvent* events = GameEvent::Instance()) {
        const RefreshHandler handler(this, &UIFoodList::Refresh);
        events->OnPlayerPropertiesChanged.Unsubscribe(handler);
        events->OnPlayerPropertiesChanged.Subscribe(handler);
    }
    // Draws the foods eaten before the subscription, for which no event will come.
    Refresh();
}

void UIFoodList::OnDestroy() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnPlayerPropertiesChanged.Unsubscribe(RefreshHandler(this, &UIFoodList::Refresh));
    ItemList.Clear();
}

void UIFoodList::Refresh() {
    MPlayer* player = MPlayer::Instance();
    using Foods = ListViewControl<UIFoodListItem, Food>::ValueList;
    // Without a player the list is given a null food list, not left with its old rows.
    ItemList.UpdateList(player != nullptr ? &player->EatFoodList
                                          : static_cast<const Foods*>(nullptr));
}

}  // namespace Game::Tidewend
