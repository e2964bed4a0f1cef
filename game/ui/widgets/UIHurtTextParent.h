/*
 * Holds the tuning values for damage numbers: each hit draws a distance and a keep time between
 * the matching Min and Max, and the two draws together decide how fast its number rises.
 */
#pragma once

#include "engine/core/Math.h"
#include "game/ui/widgets/UIEffectTextParent.h"

namespace Game::Tidewend {

class DestructibleComponent;
struct Hurt;

// Damage numbers over every hit target but the player; critical hits larger and orange.
class UIHurtTextParent : public Skerrow::UIEffectTextParent {
  public:
    float DistanceMin = 1.0f;
    float DistanceMax = 2.0f;
    // A critical number can rise more slowly than any normal one: 1.0 over 2.0 seconds is 0.5 a
    // second, against at least 1.0 over 1.5, about 0.67.
    float CriteDistanceMin = 1.0f;
    float CriteDistanceMax = 1.3f;
    float KeepTimeMin = 1.0f;
    float KeepTimeMax = 1.5f;
    float CriteKeepTimeMin = 1.0f;
    float CriteKeepTimeMax = 2.0f;
    int FontSize = 18;
    int CriteFontSize = 28;
    tw::Color TextColor{1.0f, 1.0f, 1.0f, 1.0f};
    tw::Color CriteTextColor{1.0f, 0.65f, 0.0f, 1.0f};

    void OnDestroy() override;
    // The parameters must match the hit event's delegate type, since this method is bound to it.
    void GameEvent_OnHited(DestructibleComponent* rAttacker, DestructibleComponent* rTarget,
                           const Hurt& rHurt);

  protected:
    void OnStart() override;
};

}  // namespace Game::Tidewend
