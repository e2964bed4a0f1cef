#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/stats/Hurt.h"

namespace Game::Tidewend {

// The combat stats of anything that can be hit. Records are zeroed, reset, copied onto
// and summed into records of the same class; all arithmetic is single precision.
class PropertiesBase : public tw::Reflected {
  public:
    float DodgeRate = 0.01f;  // clamped when used, see RealDogeRate
    float CritRate = 0.0f;
    float CritDamageRate = 2.0f;
    int32_t Atk = 0;
    int32_t Def = 0;
    int32_t HP = 0;
    float SuckbloodRate = 0.0f;
    float ImmunityRate = 0.0f;  // summed and shown; the damage formula ignores it

    PropertiesBase() = default;
    ~PropertiesBase() override = default;

    // The damage this record's holder deals to the holder of rHit, scaled by fRate.
    // Draws from the engine's random numbers: one for the dodge, one more for the
    // critical hit when CritRate is above 0.
    Hurt CalcAttackToHurt(PropertiesBase& rHit, float fRate);

    // DodgeRate clamped to [0.01, 0.99]: every hit keeps a chance both ways.
    float RealDogeRate() const;

    virtual std::vector<std::string> ToInfoTextList() const;
    virtual void Attack(PropertiesBase& rHit, Hurt& rHurt);
    virtual void Hit(PropertiesBase& rHit, Hurt& rHurt);
    virtual void Zero();
    virtual void Default();
    // rTarget must be of this record's class; of a narrower one only the shared part is
    // written (and an error is logged).
    virtual void CloneTo(PropertiesBase& rTarget) const;
    virtual void AddTo(PropertiesBase& rTarget) const;
    virtual void AddToInfoTextList(std::vector<std::string>& rInfoList) const;
};

}  // namespace Game::Tidewend
