/*
 * Checks how an attack becomes a Hurt: the dodge draw, the crit draw, defence, life steal, the
 * affix hooks and the final rate. CalcAttackToHurt takes no generator, so a ScriptedRandom in
 * scope supplies its unit draws, queued in the order they are used. The table suite covers the
 * arithmetic with fixed draws, one test uses the seeded engine generator instead, and the rest
 * cover rounding, hooks and extreme values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "game/stats/PropertiesBase.h"
#include "game/stats/PropertiesCharacter.h"
#include "game/stats/PropertiesMonster.h"
#include "tests/game/stats/TestAffix.h"

namespace Game::Tidewend {
namespace {

using Testing::TestAffix;

// Draws that never dodge (above 0.99) and always crit.
constexpr float kNoDodge = 1.0f;
constexpr float kCrit = 0.0f;

// One attack: the attacker's stats, the target's defence, the rate, the draws in the order they
// are taken, and the expected Hurt. The target's dodge rate is left alone, and the clamp keeps it
// from 0.01 to 0.99, so a first draw of 1.0 is a hit and 0.0 is a dodge.
struct FormulaCase {
    const char* name;
    int atk;
    float critRate;
    float critDamageRate;
    float suckbloodRate;
    int def;
    float rate;
    std::vector<float> draws;
    int value;
    int suckblood;
    EHurtType type;
};

class DamageFormulaTest : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(DamageFormulaTest, ResolvesTheHit) {
    const FormulaCase& c = GetParam();
    PropertiesBase attacker;
    attacker.Atk = c.atk;
    attacker.CritRate = c.critRate;
    attacker.CritDamageRate = c.critDamageRate;
    attacker.SuckbloodRate = c.suckbloodRate;
    PropertiesBase target;
    target.Def = c.def;

    tw::ScriptedRandom random;
    for (float u : c.draws)
        random.PushUnit(u);
    Hurt hurt = attacker.CalcAttackToHurt(target, c.rate);

    EXPECT_EQ(hurt.Value, c.value);
    EXPECT_EQ(hurt.Suckblood, c.suckblood);
    EXPECT_EQ(hurt.Type, c.type);
    // Exactly the scripted draws were taken: one for the dodge, one more only when the
    // attacker can crit and the hit was not dodged.
    EXPECT_EQ(random.PendingUnits(), 0u);
    EXPECT_EQ(random.Missing(), 0);
}

// Some rows by number: 5 * 2.5 = 12.5 becomes 12 and 3 * 2.5 = 7.5 becomes 8, both the even
// neighbour. CritBeforeDefence is 10 * 2 - 15 = 5; taking defence first would leave the minimum of
// 1 to double. SuckbloodAfterDefence has 10 - 3 = 7, steals 3.5 rounded to 4, and only then
// doubles the value to 14. RateIsCeiled turns 7 * 0.25 = 1.75 into 2. A rate of zero gives value 0
// yet keeps the hit's type, so the minimum of 1 applies before the rate.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageFormulaTest,
    ::testing::Values(
        FormulaCase{
            "DefenceAboveAttackLeavesOne", 10, 0, 2, 0, 50, 1, {kNoDodge}, 1, 0, EHurtType::Normal},
        FormulaCase{"CritHalfRoundsToEven",
                    5,
                    1,
                    2.5f,
                    0,
                    0,
                    1,
                    {kNoDodge, kCrit},
                    12,
                    0,
                    EHurtType::Crite},
        FormulaCase{"CritHalfRoundsUpToEven",
                    3,
                    1,
                    2.5f,
                    0,
                    0,
                    1,
                    {kNoDodge, kCrit},
                    8,
                    0,
                    EHurtType::Crite},
        FormulaCase{"RateIsCeiled", 10, 0, 2, 0, 3, 0.25f, {kNoDodge}, 2, 0, EHurtType::Normal},
        FormulaCase{"RateZeroKeepsNormal", 10, 0, 2, 0, 3, 0, {kNoDodge}, 0, 0, EHurtType::Normal},
        FormulaCase{
            "RateZeroKeepsCrite", 10, 0.5f, 2, 0, 3, 0, {kNoDodge, kCrit}, 0, 0, EHurtType::Crite},
        FormulaCase{"DodgeIgnoresRate", 10, 1, 2, 0.5f, 0, 5, {0.0f}, 0, 0, EHurtType::Dodge},
        FormulaCase{"CritDrawEqualToRateCrits",
                    10,
                    0.5f,
                    2,
                    0,
                    0,
                    1,
                    {kNoDodge, 0.5f},
                    20,
                    0,
                    EHurtType::Crite},
        FormulaCase{"CritDrawAboveRateMisses",
                    10,
                    0.5f,
                    2,
                    0,
                    0,
                    1,
                    {kNoDodge, 0.50001f},
                    10,
                    0,
                    EHurtType::Normal},
        FormulaCase{
            "NegativeCritRateDrawsOnce", 10, -1, 2, 0, 0, 1, {kNoDodge}, 10, 0, EHurtType::Normal},
        FormulaCase{
            "CritBeforeDefence", 10, 1, 2, 0, 15, 1, {kNoDodge, kCrit}, 5, 0, EHurtType::Crite},
        // Life steal is taken of the value after defence, before the rate.
        FormulaCase{
            "SuckbloodHalfToEven", 10, 0, 2, 0.25f, 0, 1, {kNoDodge}, 10, 2, EHurtType::Normal},
        FormulaCase{
            "SuckbloodAfterDefence", 10, 0, 2, 0.5f, 3, 2, {kNoDodge}, 14, 4, EHurtType::Normal},
        FormulaCase{
            "SuckbloodOfTheMinimum", 1, 0, 2, 0.5f, 9, 1, {kNoDodge}, 1, 0, EHurtType::Normal},
        FormulaCase{"RateAboveOne", 7, 0, 2, 0, 0, 1.5f, {kNoDodge}, 11, 0, EHurtType::Normal}),
    [](const ::testing::TestParamInfo<FormulaCase>& info) { return std::string(info.param.name); });

// RealDogeRate holds the rate between 0.01 and 0.99: -3 gives 0.01 and 7 gives 0.99, while 0.3 and
// the bound 0.01 itself pass unchanged.
TEST(DamageFormula, DodgeRateIsClamped) {
    struct Case {
        float dodgeRate;
        float real;
    };
    for (Case c : {Case{0.0f, 0.01f}, Case{-3.0f, 0.01f}, Case{1.0f, 0.99f}, Case{7.0f, 0.99f},
                   Case{0.3f, 0.3f}, Case{0.01f, 0.01f}}) {
        PropertiesBase p;
        p.DodgeRate = c.dodgeRate;
        EXPECT_EQ(p.RealDogeRate(), c.real) << c.dodgeRate;
    }
}

// Because of the clamp, a target with rate 0 still dodges on a draw of 0.01, and a target with
// rate 1 is still hit by a draw just above 0.99.
TEST(DamageFormula, ClampedDodgeKeepsAChanceBothWays) {
    PropertiesBase attacker;
    attacker.Atk = 10;
    PropertiesBase target;
    struct Case {
        float dodgeRate;
        float draw;
        EHurtType type;
    };
    // A draw equal to the clamped rate dodges (the test is "at most").
    for (Case c : {Case{0.0f, 0.01f, EHurtType::Dodge}, Case{0.0f, 0.0100001f, EHurtType::Normal},
                   Case{1.0f, 0.99f, EHurtType::Dodge}, Case{1.0f, 0.990001f, EHurtType::Normal},
                   Case{1.0f, 1.0f, EHurtType::Normal}}) {
        target.DodgeRate = c.dodgeRate;
        tw::ScriptedRandom random;
        // One draw is enough: the attacker has no crit rate set, so a hit that is not dodged asks
        // for no second one.
        random.PushUnit(c.draw);
        EXPECT_EQ(attacker.CalcAttackToHurt(target, 1).Type, c.type)
            << c.dodgeRate << " " << c.draw;
    }
}

TEST(DamageFormula, DodgeUsesTheTargetsRateNotTheAttackers) {
    PropertiesBase attacker;
    attacker.Atk = 10;
    attacker.DodgeRate = 0.99f;
    PropertiesBase target;
    target.DodgeRate = 0.2f;
    tw::ScriptedRandom random;
    // 0.5 lies between the two rates, above the target's 0.2 and below the attacker's 0.99, so
    // reading the wrong record would turn this hit into a dodge.
    random.PushUnit(0.5f);
    EXPECT_EQ(attacker.CalcAttackToHurt(target, 1).Type, EHurtType::Normal);
}

TEST(DamageFormula, EngineRandomSeededIsRepeatable) {
    PropertiesBase attacker;
    attacker.Atk = 40;
    attacker.CritRate = 0.3f;
    PropertiesBase target;
    target.DodgeRate = 0.2f;
    target.Def = 5;
    auto run = [&] {
        // Seeding inside the lambda restarts the sequence for each run; without it the second run
        // would carry on from where the first one stopped.
        tw::Random::InitState(77);
        std::vector<int> values;
        for (int i = 0; i < 200; ++i) {
            Hurt h = attacker.CalcAttackToHurt(target, 1);
            // Packs the value and the type into one int with the type as the last decimal digit. A
            // crit is 40 * 2 - 5 = 75 and packs to 752, a normal hit is 40 - 5 = 35 and packs to
            // 350, and a dodge packs to 1.
            values.push_back(h.Value * 10 + static_cast<int>(h.Type));
        }
        return values;
    };
    std::vector<int> first = run();
    EXPECT_EQ(first, run());
    int dodges = 0, crits = 0, normals = 0;
    for (int v : first) {
        switch (static_cast<EHurtType>(v % 10)) {
            case EHurtType::Dodge:
                ++dodges;
                break;
            case EHurtType::Crite:
                ++crits;
                EXPECT_EQ(v / 10, 75);
                break;
            case EHurtType::Normal:
                ++normals;
                EXPECT_EQ(v / 10, 35);
                break;
        }
    }
    // With 200 hits, a dodge rate of 0.2 and a crit rate of 0.3, each outcome is expected at least
    // once. This also proves that the value checks in the switch were reached.
    EXPECT_GT(dodges, 0);
    EXPECT_GT(crits, 0);
    EXPECT_GT(normals, 0);
}

// Where double precision would round the other way, the single-precision result holds.
TEST(DamageFormula, SinglePrecisionDecidesTheRounding) {
    // One ScriptedRandom serves the whole test, so each part must queue just the draws its hit
    // takes; a leftover draw would shift the parts that follow.
    tw::ScriptedRandom random;
    PropertiesBase target;

    // 1.15f * 10 is 11.4999998 exactly, which single precision rounds to 11.5: even 12.
    PropertiesBase crit;
    crit.Atk = 10;
    crit.CritRate = 1;
    crit.CritDamageRate = 1.15f;
    random.PushUnits({kNoDodge, kCrit});
    EXPECT_EQ(crit.CalcAttackToHurt(target, 1).Value, 12);
    // The same product in double precision rounds to 11, which shows that this input really tells
    // the two precisions apart. The checks after the other two parts serve the same purpose.
    EXPECT_EQ(std::lround(static_cast<double>(1.15f) * 10.0), 11);

    // 10 * 0.1f is 1.0000000149 exactly, which single precision makes 1.0: ceiling 1.
    PropertiesBase plain;
    plain.Atk = 13;
    // Leaves 13 - 3 = 10 as the value that the rate multiplies.
    target.Def = 3;
    random.PushUnit(kNoDodge);
    EXPECT_EQ(plain.CalcAttackToHurt(target, 0.1f).Value, 1);
    EXPECT_EQ(std::ceil(10.0 * static_cast<double>(0.1f)), 2.0);

    // Life steal: 0.35f * 10 is 3.49999994 exactly, which single precision makes 3.5: even 4.
    PropertiesBase steal;
    steal.Atk = 10;
    steal.SuckbloodRate = 0.35f;
    // Clears the defence set for the part above, so that life steal is taken of the full 10.
    target.Def = 0;
    random.PushUnit(kNoDodge);
    EXPECT_EQ(steal.CalcAttackToHurt(target, 1).Suckblood, 4);
    EXPECT_EQ(std::lround(static_cast<double>(0.35f) * 10.0), 3);
}

// Each affix's Attack hook runs before the first Hit hook, rather than both hooks of one affix in
// turn. The null entry is skipped, and affix 9 on the target is not called. The hooks see the
// value after defence, 10 - 4 = 6.
TEST(DamageFormula, HooksRunOnTheAttackersAffixesInOrder) {
    std::vector<std::string> calls;
    PropertiesCharacter attacker;
    attacker.Atk = 10;
    attacker.FXList.push_back(TestAffix::Make(1, 0, &calls));
    attacker.FXList.push_back(nullptr);  // an affix a save could not read
    attacker.FXList.push_back(TestAffix::Make(2, 0, &calls));
    PropertiesMonster target;
    target.Def = 4;
    target.FXList.push_back(TestAffix::Make(9, 0, &calls));

    tw::ScriptedRandom random;
    random.PushUnit(kNoDodge);
    attacker.CalcAttackToHurt(target, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "Attack 1 atk10 hitdef4 value6", "Attack 2 atk10 hitdef4 value6",
                         "Hit 1 atk10 hitdef4 value6", "Hit 2 atk10 hitdef4 value6"}));
}

TEST(DamageFormula, NoHookRunsOnADodge) {
    std::vector<std::string> calls;
    PropertiesCharacter attacker;
    attacker.Atk = 10;
    attacker.FXList.push_back(TestAffix::Make(1, 0, &calls));
    PropertiesBase target;
    tw::ScriptedRandom random;
    // A draw of 0.0 is at most any clamped rate, so the hit is dodged, and neither Attack nor Hit
    // may run.
    random.PushUnit(0.0f);
    EXPECT_EQ(attacker.CalcAttackToHurt(target, 1).Type, EHurtType::Dodge);
    EXPECT_TRUE(calls.empty());
}

// The Hit hook runs after the Attack hook, so 40 followed by 7 ends as 7. The minimum is applied
// between the hooks and the rate: a hook value of 0 becomes 1 and then 1 * 3 = 3, whereas applying
// it after the rate would give 1. The rate may still lower a larger value, as in 40 * 0.5 = 20.
TEST(DamageFormula, HookValuesBelowOneBecomeOneBeforeTheRate) {
    struct Case {
        int onAttack;
        int onHit;
        float rate;
        int value;
    };
    for (Case c : {Case{-5, TestAffix::kKeep, 1, 1}, Case{TestAffix::kKeep, 0, 3, 3},
                   Case{40, TestAffix::kKeep, 0.5f, 20}, Case{40, 7, 1, 7}}) {
        PropertiesCharacter attacker;
        attacker.Atk = 10;
        // No call list is passed, so this affix records nothing and only rewrites the value.
        auto fx = TestAffix::Make(1, 0);
        fx->SetValueOnAttack = c.onAttack;
        fx->SetValueOnHit = c.onHit;
        attacker.FXList.push_back(fx);
        PropertiesBase target;
        tw::ScriptedRandom random;
        random.PushUnit(kNoDodge);
        EXPECT_EQ(attacker.CalcAttackToHurt(target, c.rate).Value, c.value) << c.onAttack;
    }
}

TEST(DamageFormula, ExtremeStatsSaturateInsteadOfOverflowing) {
    tw::ScriptedRandom random;
    constexpr int kMax = std::numeric_limits<int>::max();
    PropertiesBase target;

    PropertiesBase huge;
    huge.Atk = kMax;
    huge.CritRate = 1;
    huge.CritDamageRate = 1000;
    random.PushUnits({kNoDodge, kCrit});
    // Both the crit multiplier of 1000 and the rate of 2 push the product past the int range, and
    // the value stops at the largest int.
    EXPECT_EQ(huge.CalcAttackToHurt(target, 2).Value, kMax);

    // A very negative defence must not wrap the hit round to the minimum.
    PropertiesBase plain;
    plain.Atk = kMax - 1;
    target.Def = std::numeric_limits<int>::min();
    random.PushUnit(kNoDodge);
    EXPECT_EQ(plain.CalcAttackToHurt(target, 1).Value, kMax);

    // A rate that is not a number deals nothing rather than garbage.
    target.Def = 0;
    random.PushUnit(kNoDodge);
    Hurt h = plain.CalcAttackToHurt(target, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(h.Value, 0);
    EXPECT_EQ(h.Type, EHurtType::Normal);
}

TEST(DamageFormula, NewHurtIsEmpty) {
    Hurt h;
    EXPECT_EQ(h.Value, 0);
    EXPECT_EQ(h.Suckblood, 0);
    EXPECT_EQ(h.Type, EHurtType::Normal);
    // The numbers behind the names are fixed as well; the seeded test above also relies on each of
    // them fitting in one decimal digit.
    EXPECT_EQ(static_cast<int>(EHurtType::Dodge), 1);
    EXPECT_EQ(static_cast<int>(EHurtType::Crite), 2);
}

}  // namespace
}  // namespace Game::Tidewend
