/*
 * Keeps the player's health in the current player model, adds shake and sound to combat, and
 * regenerates health over time. The other methods reach health through GetHealth and SetHealth, so
 * they work the same with or without a model. Update caps health first and then heals once the
 * interval has passed.
 */
#include "game/combat/DestructiblePlayerComponent.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IPlayerModel.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

namespace {

int32_t ClampHealth(int32_t nHealth, int32_t nMax) {
    // std::clamp needs a lower bound that is not above the upper one, so a negative maximum counts
    // as 0.
    return std::clamp(nHealth, 0, std::max(0, nMax));
}

}  // namespace

int32_t DestructiblePlayerComponent::GetHealth() const {
    if (IPlayerModel* player = IPlayerModel::Current())
        return player->GetHealth();
    return DestructibleCharacterComponent::GetHealth();
}

void DestructiblePlayerComponent::SetHealth(int32_t nHealth) {
    if (IPlayerModel* player = IPlayerModel::Current()) {
        player->SetHealth(nHealth);
        return;
    }
    DestructibleCharacterComponent::SetHealth(nHealth);
}

void DestructiblePlayerComponent::OnAttackHit(DestructibleComponent& rAttack, Hurt& rHurt) {
    // The base applies the damage first; the shake and sound follow even when it found the player
    // already dead.
    DestructibleCharacterComponent::OnAttackHit(rAttack, rHurt);
    if (HitCameraShock) {
        if (GameEvent* events = GameEvent::Instance())
            events->DoCameraShock(HitCameraShock.get(), false);
    }
    if (GameSetting* setting = GameSetting::Instance()) {
        if (setting->Sfx.Hit)
            setting->Sfx.Hit->Play();
    }
}

void DestructiblePlayerComponent::OnAttackBegin(DestructibleComponent& rTarget) {
    if (&rTarget == this || !AttackCameraShock)
        return;
    if (GameEvent* events = GameEvent::Instance())
        events->DoCameraShock(AttackCameraShock.get(), false);
}

void DestructiblePlayerComponent::AddProperty(EPropPlayerType nPropType, int32_t nValue) {
    // 90 of 100 plus 25 stops at 100. Other types change nothing here and are only announced.
    if (nPropType == EPropPlayerType::Health)
        SetHealth(ClampHealth(StatMath::Add(GetHealth(), nValue), Properties->HP));
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastPlayerPropertyChanged(nPropType);
}

void DestructiblePlayerComponent::Resume(float fRate) {
    SetHealth(StatMath::Round(static_cast<float>(Properties->HP) * fRate));
}

void DestructiblePlayerComponent::Update() {
    const int32_t maxHealth = Properties->HP;
    if (GetHealth() > maxHealth)
        SetHealth(maxHealth);
    const float now = tw::Time::GameTime();
    if (now - mLastRecoveryHealthTime < Properties->RecoveryHealthInterval)
        return;
    // The timer restarts at full health too, so a player hurt later waits only for the rest of the
    // running interval.
    mLastRecoveryHealthTime = now;
    if (GetHealth() >= maxHealth)
        return;
    // Rounded down: a rate of 0.25 on 50 HP regains 12, not 12.5.
    const int32_t regained =
        StatMath::Floor(Properties->RecoveryHealthRate * static_cast<float>(maxHealth));
    SetHealth(ClampHealth(StatMath::Add(GetHealth(), regained), maxHealth));
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastPlayerPropertyChanged(EPropPlayerType::Health);
}

}  // namespace Game::Tidewend
