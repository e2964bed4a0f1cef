/*
 * Feeds the shop list from the shop table on each refresh and asks for the main UI on close. Awake
 * completes the list and subscribes to it and to the close button; OnDestroy drops both before
 * clearing the rows.
 */
#include "game/ui/panels/UIShop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Delegate.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

void UIShop::Awake() {
    if (ShopList.List.Get() == nullptr)
        ShopList.List = GetGameObject()->GetComponentInChildren<tw::ui::ScrollRect>(true);
    if (ShopList.PrefabName.empty())
        ShopList.PrefabName = UIShopItem::kTemplateName;
    ShopList.OnSelect.Subscribe(Skerrow::Delegate<void(DataShop*)>(this, &UIShop::OnSelectItem));
    if (tw::ui::Button* close = BtnClose.Get())
        mCloseToken = close->OnClick().AddListener([this] { OnBtnClose(); });
}

void UIShop::OnDestroy() {
    // Built from the same object and method as in Awake, which is how the earlier subscription is
    // identified.
    ShopList.OnSelect.Unsubscribe(Skerrow::Delegate<void(DataShop*)>(this, &UIShop::OnSelectItem));
    if (tw::ui::Button* close = BtnClose.Get())
        close->OnClick().RemoveListener(mCloseToken);
    ShopList.Clear();
}

void UIShop::Refresh() {
    GameData* tables = GameSetting::Tables();
    // Absent tables still lead to an update, with a null source.
    ShopList.UpdateList(tables ? &tables->ShopTable : nullptr);
}

void UIShop::OnBtnClose() {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchMainUI();
}

}  // namespace Game::Tidewend
