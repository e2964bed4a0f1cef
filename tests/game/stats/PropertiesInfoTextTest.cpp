/*
 * Checks the text lines that ToInfoTextList builds from a stats record: which fields get a line,
 * in what order, and how rates become percentages. Base stats come first, then the player's own
 * lines, then the affixes merged by id. Affix names and formats come from table rows, so the tests
 * that expect affix lines first build an ItemTestWorld and add those rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/stats/PropertiesBase.h"
#include "game/stats/PropertiesCharacter.h"
#include "game/stats/PropertiesMonster.h"
#include "game/stats/PropertiesPlayer.h"
#include "tests/game/inventory/ItemTestSupport.h"
#include "tests/game/stats/TestAffix.h"

namespace Game::Tidewend {
namespace {

using Lines = std::vector<std::string>;
using Testing::TestAffix;

// Default leaves two base stats above zero, a critical damage rate of 2 shown as 200% and a dodge
// rate of 0.01 shown as 1%. The other stats are zero and get no line.
TEST(PropertiesInfoText, DefaultRecordShowsCriticalDamageAndDodge) {
    PropertiesBase p;
    p.Zero();
    p.Default();
    EXPECT_EQ(p.ToInfoTextList(), (Lines{"暴击伤害：200%", "闪避几率：1%"}));
}

TEST(PropertiesInfoText, ZeroRecordShowsNothing) {
    PropertiesBase p;
    p.Zero();
    EXPECT_TRUE(p.ToInfoTextList().empty());
}

TEST(PropertiesInfoText, EveryBaseLineInOrder) {
    PropertiesBase p;
    p.Atk = 12;
    p.HP = 300;
    p.Def = 4;
    p.CritRate = 0.25f;
    p.CritDamageRate = 1.5f;
    p.SuckbloodRate = 0.05f;
    p.ImmunityRate = 0.1f;
    // 0.075 is shown as 8%, because percentages are rounded to a whole number rather than cut.
    p.DodgeRate = 0.075f;
    EXPECT_EQ(p.ToInfoTextList(),
              (Lines{"攻击：12", "血量：300", "防御：4", "暴击几率：25%", "暴击伤害：150%",
                     "伤害吸血：5%", "免伤比例：10%", "闪避几率：8%"}));
}

TEST(PropertiesInfoText, NonPositiveValuesHaveNoLine) {
    PropertiesBase p;
    p.Atk = -1;
    p.HP = 0;
    p.Def = -5;
    p.CritRate = -0.1f;
    p.CritDamageRate = 0;
    p.SuckbloodRate = 0;
    p.ImmunityRate = -1;
    p.DodgeRate = 0;
    EXPECT_TRUE(p.ToInfoTextList().empty());
}

// Percentages are rounded halves-to-even on the single-precision product.
TEST(PropertiesInfoText, PercentagesRoundTheSinglePrecisionProduct) {
    struct Case {
        float rate;
        const char* line;
    };
    // 0.125 gives exactly 12.5, a tie that goes down to the even 12 instead of up to 13.
    for (Case c : {Case{0.125f, "暴击几率：12%"}, Case{0.135f, "暴击几率：14%"},
                   // 0.165f * 100 is 16.5000007 exactly, single precision 16.5: even 16.
                   Case{0.165f, "暴击几率：16%"}}) {
        PropertiesBase p;
        p.Zero();
        p.CritRate = c.rate;
        EXPECT_EQ(p.ToInfoTextList(), Lines{c.line}) << c.rate;
    }
    EXPECT_EQ(std::lround(static_cast<double>(0.165f) * 100.0), 17);
}

// Affix lines name their rows: "词缀<id>" with the strength as "+{0}".
void AddAffixRows(Testing::ItemTestWorld& rWorld) {
    // Only ids 1, 7 and 8 get rows here, so the affixes in the tests below keep to these ids.
    for (int32_t id : {1, 7, 8})
        rWorld.AddFXRow(id, "词缀" + std::to_string(id), "+{0}", "Game.Tidewend.Testing.TestAffix");
    rWorld.Start();
}

TEST(PropertiesInfoText, CharacterAppendsMergedAffixLines) {
    Testing::ItemTestWorld world;
    AddAffixRows(world);
    PropertiesMonster p;
    p.Zero();
    p.Atk = 3;
    p.AttackSpeedRate = 0.5f;  // speeds have no line of their own
    p.MoveSpeedRate = 0.5f;
    // The two affixes with id 7 share one line, 3 + 4 = 7, at the place of the first of them. The
    // null entry adds no line.
    p.FXList.push_back(TestAffix::Make(7, 3));
    p.FXList.push_back(TestAffix::Make(8, 1));
    p.FXList.push_back(nullptr);
    p.FXList.push_back(TestAffix::Make(7, 4));
    EXPECT_EQ(p.ToInfoTextList(), (Lines{"攻击：3", "词缀7：+7", "词缀8：+1"}));
    // Merging is for display only.
    ASSERT_EQ(p.FXList.size(), 4u);
    EXPECT_EQ(p.FXList[0]->V1, 3);
    EXPECT_EQ(p.FXList[3]->V1, 4);
}

TEST(PropertiesInfoText, PlayerLinesSitBetweenStatsAndAffixes) {
    Testing::ItemTestWorld world;
    AddAffixRows(world);
    PropertiesPlayer p;
    p.Zero();
    p.HP = 100;
    p.PackSize = 6;
    p.RecoveryHealthRate = 0.2f;
    p.Lucky = 2;
    // This field and the four set after it are above zero and still have no line, so the expected
    // list goes from the luck line straight to the affix.
    p.StorageSize = 9;
    p.Weight = 50;
    p.Shoujiwang = 3;
    p.AvgLv = 4;
    p.RecoveryHealthInterval = 5;
    p.FXList.push_back(TestAffix::Make(1, 5));
    EXPECT_EQ(p.ToInfoTextList(),
              (Lines{"血量：100", "背包扩展：6", "生命恢复：20%", "幸运：2", "词缀1：+5"}));
}

// Unlike the base stats, the recovery rate gets a line even at zero or below. It is floored, not
// rounded: 15.9 becomes 15, and -1.5 becomes -2, where cutting towards zero would give -1.
TEST(PropertiesInfoText, RecoveryLineIsAlwaysThereAndFloored) {
    struct Case {
        float rate;
        const char* line;
    };
    // 0.29f * 100 is 28.9999992 exactly; single precision makes it 29.0 before the floor.
    for (Case c :
         {Case{0.0f, "生命恢复：0%"}, Case{0.1f, "生命恢复：10%"}, Case{0.159f, "生命恢复：15%"},
          Case{0.29f, "生命恢复：29%"}, Case{-0.015f, "生命恢复：-2%"}}) {
        PropertiesPlayer p;
        p.Zero();
        p.RecoveryHealthRate = c.rate;
        EXPECT_EQ(p.ToInfoTextList(), Lines{c.line}) << c.rate;
    }
    EXPECT_EQ(std::floor(static_cast<double>(0.29f) * 100.0), 28.0);
}

TEST(PropertiesInfoText, DefaultPlayer) {
    PropertiesPlayer p;
    p.Default();
    EXPECT_EQ(p.ToInfoTextList(), (Lines{"暴击伤害：200%", "闪避几率：1%", "生命恢复：10%"}));
}

}  // namespace
}  // namespace Game::Tidewend
