/*
 * Writes the player's weight against the capacity and colours it by whether the load is over.
 * OnEnable subscribes Refresh to the weight and property events and draws once at once, since
 * changes made while disabled were not heard. OnDisable ends both subscriptions.
 */
#include "game/ui/panels/UIItemWeight.h"

#include <cstdio>

#include "framework/core/Delegate.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

using RefreshHandler = Skerrow::Delegate<void()>;

}  // namespace

void UIItemWeight::OnEnable() {
    if (GameEvent* events = GameEvent::Instance()) {
        // Unsubscribing first keeps a single subscription if one is still in place.
        const RefreshHandler handler(this, &UIItemWeight::Refresh);
        events->OnPlayerWeightChanged.Unsubscribe(handler);
        events->OnPlayerWeightChanged.Subscribe(handler);
        events->OnPlayerPropertiesChanged.Unsubscribe(handler);
        events->OnPlayerPropertiesChanged.Subscribe(handler);
    }
    Refresh();
}

void UIItemWeight::OnDisable() {
    if (GameEvent* events = GameEvent::GInstance.Get()) {
        const RefreshHandler handler(this, &UIItemWeight::Refresh);
        events->OnPlayerWeightChanged.Unsubscribe(handler);
        events->OnPlayerPropertiesChanged.Unsubscribe(handler);
    }
}

std::string UIItemWeight::WeightText(float fWeight, float fCapacity) {
    // The C library prints the exact binary value, ties to even.
    char text[96];
    // 12.25 and 62.5 are exact halves in binary, so they print as 12.2/62.
    std::snprintf(text, sizeof text, "负重：%.1f/%.0f", static_cast<double>(fWeight),
                  static_cast<double>(fCapacity));
    return text;
}

void UIItemWeight::Refresh() {
    tw::ui::Text* label = UIText.Get();
    const MPlayer* player = MPlayer::Instance();
    if (label == nullptr || player == nullptr)
        return;
    IWorldModel* world = IWorldModel::Get();
    const DestructiblePlayerComponent* destructible =
        world ? world->CPlayerDestructible() : nullptr;
    // Without a player body or its properties the capacity is 0, so a weight above 0 counts as
    // over.
    const float capacity = destructible != nullptr && destructible->Properties
                               ? destructible->Properties->Weight
                               : 0.0f;
    label->SetText(WeightText(player->Weight, capacity));
    // Compares the unrounded values: 50.04 against 50 reads 50.0/50 yet is red, while exactly 50
    // stays white. The tip goes out on each refresh made while over.
    const bool over = player->Weight > capacity;
    label->SetColor(over ? tw::Color(1, 0, 0, 1) : tw::Color(1, 1, 1, 1));
    if (over)
        if (GameEvent* events = GameEvent::Instance())
            events->BroadcastTips(kOverweightTip);
}

}  // namespace Game::Tidewend
