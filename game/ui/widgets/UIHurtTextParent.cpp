/*
 * Turns hit events into floating damage numbers. It listens to the hit event from its start until
 * it is destroyed, and for each hit on a target other than the player it picks a random travel
 * distance and keep time and passes them to the base class, which moves and removes the text.
 * Normal and critical hits differ only in the ranges, colour and font size used.
 */
#include "game/ui/widgets/UIHurtTextParent.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/core/Delegate.h"
#include "game/combat/DestructibleComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/hub/GameEvent.h"
#include "game/stats/Hurt.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

using HitHandler =
    Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>;

// Without a world no target counts as the player, so numbers are then shown for all targets.
bool IsPlayer(const DestructibleComponent* rTarget) {
    const MWorld* world = MWorld::GInstance.Get();
    return world != nullptr && world->CPlayerDestructible.Get() == rTarget;
}

}  // namespace

void UIHurtTextParent::OnStart() {
    // The base hook sets up the rect that AddText needs, so it runs before hits can arrive.
    UIEffectTextParent::OnStart();
    if (GameEvent* events = GameEvent::Instance()) {
        const HitHandler handler(this, &UIHurtTextParent::GameEvent_OnHited);
        // Removing the handler first keeps it subscribed once even if this hook runs again; a
        // second subscription would show each hit twice.
        events->OnHited.Unsubscribe(handler);
        events->OnHited.Subscribe(handler);
    }
}

void UIHurtTextParent::OnDestroy() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnHited.Unsubscribe(HitHandler(this, &UIHurtTextParent::GameEvent_OnHited));
    UIEffectTextParent::OnDestroy();
}

void UIHurtTextParent::GameEvent_OnHited(DestructibleComponent*, DestructibleComponent* rTarget,
                                         const Hurt& rHurt) {
    // The null test comes first because a missing target would otherwise match a world that has no
    // player.
    if (rTarget == nullptr || IsPlayer(rTarget))
        return;
    // Dodges are shown like normal hits.
    const bool crite = rHurt.Type == EHurtType::Crite;
    const float distance = crite ? tw::Random::Range(CriteDistanceMin, CriteDistanceMax)
                                 : tw::Random::Range(DistanceMin, DistanceMax);
    const float keepTime = crite ? tw::Random::Range(CriteKeepTimeMin, CriteKeepTimeMax)
                                 : tw::Random::Range(KeepTimeMin, KeepTimeMax);
    // The position is read once at the hit, so the number rises from there and does not follow the
    // target.
    AddText(rTarget->GetTransform()->GetPosition(), tw::Format("-{0}", rHurt.Value), distance,
            keepTime, crite ? CriteTextColor : TextColor, crite ? CriteFontSize : FontSize);
}

}  // namespace Game::Tidewend
