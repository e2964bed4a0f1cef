/*
 * Checks how stats records are reset, copied and summed, and that their affixes are cloned rather
 * than shared between records. Fill sets the player's fields to multiples of k and ExpectFilled
 * reads them back, so adding a record filled with 1 to one filled with 2 must look like one filled
 * with 3. ExpectValues compares against a literal table, for the constructor, Zero and Default.
 * The last tests use the affix list helper and Clone directly, with TestAffix as the concrete
 * class.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/stats/FXBehaviorExtension.h"
#include "game/stats/PropertiesBase.h"
#include "game/stats/PropertiesCharacter.h"
#include "game/stats/PropertiesMonster.h"
#include "game/stats/PropertiesPlayer.h"
#include "tests/game/inventory/ItemTestSupport.h"
#include "tests/game/stats/TestAffix.h"

namespace Game::Tidewend {
namespace {

using Testing::TestAffix;

// Every field set to a distinct value (base k, player fields too).
void Fill(PropertiesPlayer& p, int k) {
    // The float factors here are all exact in binary, so their sums are exact too and ExpectFilled
    // can compare with plain equality instead of a tolerance.
    p.DodgeRate = 0.25f * k;
    p.CritRate = 0.5f * k;
    p.CritDamageRate = 1.5f * k;
    p.Atk = 1 * k;
    p.Def = 2 * k;
    p.HP = 3 * k;
    p.SuckbloodRate = 0.125f * k;
    p.ImmunityRate = 0.0625f * k;
    p.AttackSpeedRate = 0.75f * k;
    p.MoveSpeedRate = 1.25f * k;
    p.PackSize = 4 * k;
    p.StorageSize = 5 * k;
    p.AvgLv = 6 * k;
    p.RecoveryHealthInterval = 2.5f * k;
    p.RecoveryHealthRate = 0.375f * k;
    p.Lucky = 7 * k;
    p.Weight = 8.5f * k;
    p.Shoujiwang = 9 * k;
}

// Repeats the factors used by Fill. A field added to one of the two needs the same factor in the
// other, or the copy and sum tests will not cover it.
void ExpectFilled(const PropertiesPlayer& p, int k) {
    EXPECT_EQ(p.DodgeRate, 0.25f * k);
    EXPECT_EQ(p.CritRate, 0.5f * k);
    EXPECT_EQ(p.CritDamageRate, 1.5f * k);
    EXPECT_EQ(p.Atk, 1 * k);
    EXPECT_EQ(p.Def, 2 * k);
    EXPECT_EQ(p.HP, 3 * k);
    EXPECT_EQ(p.SuckbloodRate, 0.125f * k);
    EXPECT_EQ(p.ImmunityRate, 0.0625f * k);
    EXPECT_EQ(p.AttackSpeedRate, 0.75f * k);
    EXPECT_EQ(p.MoveSpeedRate, 1.25f * k);
    EXPECT_EQ(p.PackSize, 4 * k);
    EXPECT_EQ(p.StorageSize, 5 * k);
    EXPECT_EQ(p.AvgLv, 6 * k);
    EXPECT_EQ(p.RecoveryHealthInterval, 2.5f * k);
    EXPECT_EQ(p.RecoveryHealthRate, 0.375f * k);
    EXPECT_EQ(p.Lucky, 7 * k);
    EXPECT_EQ(p.Weight, 8.5f * k);
    EXPECT_EQ(p.Shoujiwang, 9 * k);
}

// Filled by position from brace lists, so the order of the members is part of each table. Swapping
// two members of the same type would still compile but would check the wrong fields.
struct PlayerValues {
    float dodge, crit, critDamage;
    int atk, def, hp;
    float suck, immunity, attackSpeed, moveSpeed;
    int pack, storage, avgLv;
    float interval, recovery;
    int lucky;
    float weight;
    int nets;
};

// Used where the expected values are not multiples of a single k, as after construction or
// Default.
void ExpectValues(const PropertiesPlayer& p, const PlayerValues& v) {
    EXPECT_EQ(p.DodgeRate, v.dodge);
    EXPECT_EQ(p.CritRate, v.crit);
    EXPECT_EQ(p.CritDamageRate, v.critDamage);
    EXPECT_EQ(p.Atk, v.atk);
    EXPECT_EQ(p.Def, v.def);
    EXPECT_EQ(p.HP, v.hp);
    EXPECT_EQ(p.SuckbloodRate, v.suck);
    EXPECT_EQ(p.ImmunityRate, v.immunity);
    EXPECT_EQ(p.AttackSpeedRate, v.attackSpeed);
    EXPECT_EQ(p.MoveSpeedRate, v.moveSpeed);
    EXPECT_EQ(p.PackSize, v.pack);
    EXPECT_EQ(p.StorageSize, v.storage);
    EXPECT_EQ(p.AvgLv, v.avgLv);
    EXPECT_EQ(p.RecoveryHealthInterval, v.interval);
    EXPECT_EQ(p.RecoveryHealthRate, v.recovery);
    EXPECT_EQ(p.Lucky, v.lucky);
    EXPECT_EQ(p.Weight, v.weight);
    EXPECT_EQ(p.Shoujiwang, v.nets);
}

TEST(PropertiesRecord, ConstructionZeroAndDefault) {
    // The constructor differs from Default() in Weight and Shoujiwang.
    PropertiesPlayer p;
    // The entries that are not zero are DodgeRate 0.01, CritDamageRate 2, AvgLv 1,
    // RecoveryHealthInterval 5 and RecoveryHealthRate 0.1.
    ExpectValues(p, {0.01f, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0.1f, 0, 0, 0});
    EXPECT_TRUE(p.FXList.empty());

    Fill(p, 3);
    p.FXList.push_back(TestAffix::Make(1, 1));
    const FXBehaviorList* list = &p.FXList;
    p.Zero();
    ExpectValues(p, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(p.FXList.empty());
    EXPECT_EQ(&p.FXList, list);

    // Filled again so that Default has to overwrite old values, including those that must end as
    // zero; a record fresh from Zero would hide a field it forgot.
    Fill(p, 3);
    p.FXList.push_back(TestAffix::Make(1, 1));
    p.Default();
    ExpectValues(p, {0.01f, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0.1f, 0, 180, 3});
    EXPECT_TRUE(p.FXList.empty());
}

// The finished speed rates are 1 plus the stored rate: 0 gives 1, 0.2 gives 1.2 and -0.5 gives
// 0.5.
TEST(PropertiesRecord, BaseAndCharacterDefaults) {
    PropertiesMonster m;
    EXPECT_EQ(m.DodgeRate, 0.01f);
    EXPECT_EQ(m.CritDamageRate, 2.0f);
    EXPECT_EQ(m.FinishAttackSpeedRate(), 1.0f);
    EXPECT_EQ(m.FinishMoveSpeedRate(), 1.0f);
    m.AttackSpeedRate = 0.2f;
    m.MoveSpeedRate = -0.5f;
    EXPECT_EQ(m.FinishAttackSpeedRate(), 1.2f);
    EXPECT_EQ(m.FinishMoveSpeedRate(), 0.5f);
    m.Atk = 9;
    m.FXList.push_back(TestAffix::Make(1, 1));
    m.Default();
    EXPECT_EQ(m.Atk, 0);
    EXPECT_EQ(m.AttackSpeedRate, 0.0f);
    EXPECT_EQ(m.DodgeRate, 0.01f);
    EXPECT_TRUE(m.FXList.empty());
}

TEST(PropertiesRecord, ZeroThenTwoDefaultPlayersSum) {
    PropertiesPlayer defaults;
    defaults.Default();
    PropertiesPlayer sum;
    // A new record already holds defaults, so it must be zeroed before it can collect a sum.
    // Without this the critical damage rate would come to 2 + 2 + 2 = 6 instead of 4.
    sum.Zero();
    defaults.AddTo(sum);
    defaults.AddTo(sum);
    EXPECT_EQ(sum.Weight, 360.0f);
    EXPECT_EQ(sum.Shoujiwang, 6);
    EXPECT_EQ(sum.AvgLv, 2);
    EXPECT_EQ(sum.CritDamageRate, 4.0f);
    EXPECT_EQ(sum.DodgeRate, 0.02f);
    EXPECT_EQ(sum.RecoveryHealthInterval, 10.0f);
    EXPECT_EQ(sum.RecoveryHealthRate, 0.2f);
}

TEST(PropertiesRecord, AddToSumsEveryField) {
    PropertiesPlayer source;
    Fill(source, 1);
    source.FXList.push_back(TestAffix::Make(5, 2));
    source.FXList.push_back(TestAffix::Make(5, 3));
    PropertiesPlayer target;
    Fill(target, 2);
    // Kept in a variable so the test can check that the target still holds this very object with
    // its strength of 10, although the incoming affixes have the same id.
    auto own = TestAffix::Make(5, 10);
    target.FXList.push_back(own);

    source.AddTo(target);
    ExpectFilled(target, 3);
    ExpectFilled(source, 1);
    // Clones appended after the target's own affix, no merging by id.
    ASSERT_EQ(target.FXList.size(), 3u);
    EXPECT_EQ(target.FXList[0], own);
    EXPECT_EQ(own->V1, 10);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(target.FXList[i + 1], source.FXList[i]);
        EXPECT_EQ(target.FXList[i + 1]->Id, 5);
        EXPECT_EQ(target.FXList[i + 1]->V1, source.FXList[i]->V1);
        // The clone must be of the derived class; a plain FXBehavior with the same id and strength
        // would pass the checks above but lose the hooks.
        EXPECT_NE(dynamic_cast<TestAffix*>(target.FXList[i + 1].get()), nullptr);
    }
}

// Source and target are one record here, so the affixes to copy must be settled before the list
// grows. One affix and one null become three entries, because the null is not copied and the
// single clone goes last.
TEST(PropertiesRecord, AddToItselfDoublesOnce) {
    PropertiesPlayer p;
    Fill(p, 1);
    p.FXList.push_back(TestAffix::Make(1, 1));
    p.FXList.push_back(nullptr);
    p.AddTo(p);
    ExpectFilled(p, 2);
    ASSERT_EQ(p.FXList.size(), 3u);
    EXPECT_EQ(p.FXList[2]->Id, 1);
}

// CloneTo replaces instead of adding: the target's earlier values and its affix 9 are gone. The
// source's null is dropped, so three entries become two and id 2 moves up to index 1.
TEST(PropertiesRecord, CloneToCopiesEveryFieldAndNeverSharesAffixes) {
    PropertiesPlayer source;
    Fill(source, 2);
    source.FXList.push_back(TestAffix::Make(1, 4));
    source.FXList.push_back(nullptr);
    source.FXList.push_back(TestAffix::Make(2, 6));
    PropertiesPlayer target;
    Fill(target, 5);
    target.FXList.push_back(TestAffix::Make(9, 9));

    source.CloneTo(target);
    ExpectFilled(target, 2);
    ASSERT_EQ(target.FXList.size(), 2u);
    EXPECT_NE(target.FXList[0], source.FXList[0]);
    EXPECT_EQ(target.FXList[0]->Id, 1);
    EXPECT_EQ(target.FXList[0]->V1, 4);
    EXPECT_EQ(target.FXList[1]->Id, 2);
    // A change to the clone's strength must not reach the source's affix.
    target.FXList[0]->V1 = 100;
    EXPECT_EQ(source.FXList[0]->V1, 4);
}

// Emptying the target's list before reading the source's would lose the affixes here, since both
// are the same list. The record keeps its original object, not a clone of it.
TEST(PropertiesRecord, CloneToItselfKeepsItsAffixes) {
    PropertiesPlayer p;
    Fill(p, 1);
    auto fx = TestAffix::Make(3, 3);
    p.FXList.push_back(fx);
    p.CloneTo(p);
    ExpectFilled(p, 1);
    ASSERT_EQ(p.FXList.size(), 1u);
    EXPECT_EQ(p.FXList[0], fx);
}

// Copy construction and assignment treat affixes as CloneTo does: the copy gets its own objects,
// and assignment drops the affix 8 that the target held before.
TEST(PropertiesRecord, CopiesCloneAffixes) {
    PropertiesPlayer source;
    Fill(source, 1);
    source.FXList.push_back(TestAffix::Make(3, 3));
    PropertiesPlayer copy = source;
    ExpectFilled(copy, 1);
    ASSERT_EQ(copy.FXList.size(), 1u);
    EXPECT_NE(copy.FXList[0], source.FXList[0]);
    EXPECT_EQ(copy.FXList[0]->V1, 3);

    PropertiesPlayer assigned;
    assigned.FXList.push_back(TestAffix::Make(8, 8));
    assigned = source;
    ASSERT_EQ(assigned.FXList.size(), 1u);
    EXPECT_EQ(assigned.FXList[0]->Id, 3);
    EXPECT_NE(assigned.FXList[0], source.FXList[0]);
}

// A target of a less derived type still receives the fields it has, together with the affixes if
// it has a list. Each level of fields that it lacks is reported as an error.
TEST(PropertiesRecord, NarrowerTargetGetsTheSharedPartAndAnError) {
    tw::LogCapture log;
    PropertiesPlayer player;
    Fill(player, 1);
    player.FXList.push_back(TestAffix::Make(1, 1));

    PropertiesMonster monster;
    player.CloneTo(monster);
    EXPECT_EQ(monster.Atk, 1);
    EXPECT_EQ(monster.MoveSpeedRate, 1.25f);
    EXPECT_EQ(monster.FXList.size(), 1u);
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error,
                             "PropertiesPlayer.CloneTo：目标不是玩家属性，玩家属性未处理"));

    PropertiesBase base;
    // Zeroed so that the sums equal the player's own values; the default dodge rate of 0.01 would
    // otherwise be added to the 0.25 checked below.
    base.Zero();
    player.AddTo(base);
    EXPECT_EQ(base.HP, 3);
    EXPECT_EQ(base.DodgeRate, 0.25f);
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error,
                             "PropertiesCharacter.AddTo：目标不是角色属性，只处理了基础属性"));
    // One error comes from cloning onto the monster, which lacks only the player fields. Two come
    // from adding onto the base record, which lacks the character fields as well.
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 3);
}

// The largest int plus 5 stays at the largest int, and the smallest int plus -5 stays at the
// smallest, where a plain int sum would overflow.
TEST(PropertiesRecord, IntegerSumsSaturate) {
    constexpr int kMax = std::numeric_limits<int>::max();
    PropertiesPlayer a;
    a.Atk = kMax;
    a.Lucky = std::numeric_limits<int>::min();
    PropertiesPlayer b;
    b.Atk = 5;
    b.Lucky = -5;
    a.AddTo(b);
    EXPECT_EQ(b.Atk, kMax);
    EXPECT_EQ(b.Lucky, std::numeric_limits<int>::min());
}

// Combining an id that is already listed adds the strengths in place: 3 + 4 = 7 at index 0. The
// sum goes into the list's clone, so the caller's affix keeps its 3. The list form takes each
// entry in the same way and skips the null.
TEST(FXBehaviorList, CombineMergesByIdIntoTheFirstMatch) {
    FXBehaviorList list;
    auto a = TestAffix::Make(1, 3);
    FXBehaviorExtension::Combine(list, a);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0], a);  // a clone goes in
    FXBehaviorExtension::Combine(list, TestAffix::Make(2, 1));
    FXBehaviorExtension::Combine(list, FXBehaviorList{TestAffix::Make(1, 4), nullptr});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->V1, 7);
    EXPECT_EQ(a->V1, 3);
    EXPECT_EQ(list[1]->Id, 2);
}

TEST(FXBehaviorList, CloneKeepsClassIdAndStrength) {
    Testing::ItemTestWorld world;
    world.Start();
    auto fx = TestAffix::Make(4, 12);
    std::shared_ptr<FXBehavior> copy = fx->Clone();
    ASSERT_NE(dynamic_cast<TestAffix*>(copy.get()), nullptr);
    EXPECT_EQ(copy->Id, 4);
    EXPECT_EQ(copy->V1, 12);
    // A plain FXBehavior can be cloned too. No affix row was added to this world, and its text
    // comes out empty.
    FXBehavior plain;
    plain.Id = 2;
    EXPECT_EQ(plain.Clone()->Id, 2);
    EXPECT_EQ(plain.FormatText(3), "");
}

}  // namespace
}  // namespace Game::Tidewend
