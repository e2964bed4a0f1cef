/*
 * Resolves one hit between two stat records and handles the eight basic stats as a group:
 * clearing, defaults, copying, adding and display lines. CalcAttackToHurt runs on the attacker and
 * reads the target's dodge and defence. Its order matters: dodge, critical hit, defence, life
 * steal, hooks, then the caller's rate.
 */
#include "game/stats/PropertiesBase.h"

#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

Hurt PropertiesBase::CalcAttackToHurt(PropertiesBase& rHit, float fRate) {
    Hurt hurt;
    // A dodge ends the calculation at once, with Value 0 and no hooks run.
    if (tw::Random::Value() <= rHit.RealDogeRate()) {
        hurt.Type = EHurtType::Dodge;
        return hurt;
    }

    hurt.Value = Atk;
    // The second draw happens only for a holder that can crit at all.
    if (CritRate > 0.0f && tw::Random::Value() <= CritRate) {
        hurt.Type = EHurtType::Crite;
        hurt.Value = StatMath::Round(CritDamageRate * static_cast<float>(hurt.Value));
    }

    // Defence comes off after the critical multiplier: Atk 50 at rate 2 gives 100, and Def 30
    // leaves 70.
    hurt.Value = StatMath::Sub(hurt.Value, rHit.Def);
    if (hurt.Value < 1)
        hurt.Value = 1;

    if (SuckbloodRate > 0.0f) {
        // Taken from the damage after defence, but before the hooks and fRate, which don't update
        // it.
        hurt.Suckblood = StatMath::Round(SuckbloodRate * static_cast<float>(hurt.Value));
    }

    // Only the attacker's affixes run; the target's hooks never do.
    Attack(rHit, hurt);
    Hit(rHit, hurt);

    // The hooks may have lowered the value, so the minimum is applied again.
    if (hurt.Value < 1)
        hurt.Value = 1;
    // Rounded up, so 7 at rate 0.5 gives 4. No minimum follows, so a rate of 0 gives 0.
    hurt.Value = StatMath::Ceil(static_cast<float>(hurt.Value) * fRate);
    return hurt;
}

float PropertiesBase::RealDogeRate() const {
    // Even a DodgeRate of 0 dodges about 1 hit in 100, and no rate makes a target impossible to
    // hit.
    return tw::Mathf::Clamp(DodgeRate, 0.01f, 0.99f);
}

std::vector<std::string> PropertiesBase::ToInfoTextList() const {
    std::vector<std::string> lines;
    AddToInfoTextList(lines);
    return lines;
}

void PropertiesBase::Attack(PropertiesBase&, Hurt&) {}

void PropertiesBase::Hit(PropertiesBase&, Hurt&) {}

void PropertiesBase::Zero() {
    DodgeRate = 0.0f;
    CritRate = 0.0f;
    CritDamageRate = 0.0f;
    Atk = 0;
    Def = 0;
    HP = 0;
    SuckbloodRate = 0.0f;
    ImmunityRate = 0.0f;
}

void PropertiesBase::Default() {
    // The qualified name runs this class's Zero even when a subclass has its own.
    PropertiesBase::Zero();
    DodgeRate = 0.01f;
    CritDamageRate = 2.0f;
}

void PropertiesBase::CloneTo(PropertiesBase& rTarget) const {
    rTarget.DodgeRate = DodgeRate;
    rTarget.CritRate = CritRate;
    rTarget.CritDamageRate = CritDamageRate;
    rTarget.Atk = Atk;
    rTarget.Def = Def;
    rTarget.HP = HP;
    rTarget.SuckbloodRate = SuckbloodRate;
    rTarget.ImmunityRate = ImmunityRate;
}

// Rates add as plain sums, 0.1 and 0.05 making 0.15, with no upper limit here.
void PropertiesBase::AddTo(PropertiesBase& rTarget) const {
    rTarget.DodgeRate += DodgeRate;
    rTarget.CritRate += CritRate;
    rTarget.CritDamageRate += CritDamageRate;
    rTarget.Atk = StatMath::Add(rTarget.Atk, Atk);
    rTarget.Def = StatMath::Add(rTarget.Def, Def);
    rTarget.HP = StatMath::Add(rTarget.HP, HP);
    rTarget.SuckbloodRate += SuckbloodRate;
    rTarget.ImmunityRate += ImmunityRate;
}

void PropertiesBase::AddToInfoTextList(std::vector<std::string>& rInfoList) const {
    if (Atk > 0)
        rInfoList.push_back(tw::Format("攻击：{0}", Atk));
    if (HP > 0)
        rInfoList.push_back(tw::Format("血量：{0}", HP));
    if (Def > 0)
        rInfoList.push_back(tw::Format("防御：{0}", Def));
    // Rates are stored as fractions and shown as whole percentages: 0.15 becomes 15%. Stats at
    // zero or below get no line.
    if (CritRate > 0.0f) {
        rInfoList.push_back(tw::Format("暴击几率：{0}%", StatMath::Round(CritRate * 100.0f)));
    }
    if (CritDamageRate > 0.0f) {
        rInfoList.push_back(tw::Format("暴击伤害：{0}%", StatMath::Round(CritDamageRate * 100.0f)));
    }
    if (SuckbloodRate > 0.0f) {
        rInfoList.push_back(tw::Format("伤害吸血：{0}%", StatMath::Round(SuckbloodRate * 100.0f)));
    }
    if (ImmunityRate > 0.0f) {
        rInfoList.push_back(tw::Format("免伤比例：{0}%", StatMath::Round(ImmunityRate * 100.0f)));
    }
    // Shows the stored rate, not the clamped one that the hit calculation uses.
    if (DodgeRate > 0.0f) {
        rInfoList.push_back(tw::Format("闪避几率：{0}%", StatMath::Round(DodgeRate * 100.0f)));
    }
}

}  // namespace Game::Tidewend
