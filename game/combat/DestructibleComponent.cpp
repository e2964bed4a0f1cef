/*
 * Turns the different kinds of attack into a Hurt and applies it to health. The overloads for a
 * rate, a fixed amount and a share of health end in the virtual OnAttackHit that takes a Hurt, so
 * a subclass that overrides that one sees their hits too. Health is reached through GetHealth and
 * SetHealth, which a subclass may redirect.
 */
#include "game/combat/DestructibleComponent.h"

#include "engine/core/Log.h"
#include "game/hub/GameEvent.h"
#include "game/stats/PropertiesBase.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

std::string DestructibleComponent::Name() const {
    return std::string();
}

void DestructibleComponent::OnAttackHit(DestructibleComponent& rAttack, Hurt& rHurt) {
    rAttack.OnAttackBegin(*this);
    if (GetHealth() <= 0) {
        tw::Log::Error("鞭尸？？" + Name(), this);
    } else {
        SetHealth(StatMath::Sub(GetHealth(), rHurt.Value));
        OnHit.Invoke(&rAttack, this, rHurt);
        if (GameEvent* events = GameEvent::Instance())
            events->BroadcastHited(&rAttack, this, rHurt);
        // Health is read again after the listeners ran, so one that raised it above 0 prevents the
        // death.
        if (GetHealth() <= 0) {
            // With the base storage, 5 health minus a hit of 8 reads -3 in OnHit and 0 in OnDied.
            SetHealth(0);
            OnDied.Invoke(&rAttack, this);
        }
    }
    rAttack.OnAttackEnd(*this);
}

void DestructibleComponent::OnAttackBegin(DestructibleComponent&) {}

void DestructibleComponent::OnAttackEnd(DestructibleComponent&) {}

void DestructibleComponent::OnAttackHit(DestructibleComponent& rAttack, float fRate) {
    PropertiesBase* attacker = rAttack.FinishProperties();
    PropertiesBase* target = FinishProperties();
    if (!attacker || !target) {
        tw::Log::Error("DestructibleComponent.OnAttackHit：缺少属性，攻击被忽略", this);
        return;
    }
    Hurt hurt = attacker->CalcAttackToHurt(*target, fRate);
    OnAttackHit(rAttack, hurt);
}

void DestructibleComponent::OnAttackHit(DestructibleComponent& rAttack, int32_t nHurt) {
    Hurt hurt;
    hurt.Value = nHurt;
    OnAttackHit(rAttack, hurt);
}

void DestructibleComponent::OnAttackHealthRate(DestructibleComponent& rAttack, float fHealthRate) {
    PropertiesBase* own = FinishProperties();
    Hurt hurt;
    // HP 200 at a rate of 0.25 gives a hit of 50.
    hurt.Value = own ? StatMath::Round(static_cast<float>(own->HP) * fHealthRate) : 0;
    OnAttackHit(rAttack, hurt);
}

float DestructibleComponent::HealthRate() {
    PropertiesBase* own = FinishProperties();
    // An HP of 0 would otherwise be a division by zero.
    if (!own || own->HP == 0)
        return 0.0f;
    return static_cast<float>(GetHealth()) / static_cast<float>(own->HP);
}

void DestructibleComponent::RefreshFromFinishProperties() {
    if (PropertiesBase* own = FinishProperties())
        SetHealth(own->HP);
}

}  // namespace Game::Tidewend
