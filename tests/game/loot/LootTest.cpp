/*
 * Pins down how loot rules and the drop generator turn random draws into item stacks. Most tests
 * script the draws in advance, so they fix the order and number of draws as well as the result; an
 * added, removed or reordered draw shifts every later one. The scripted source is never passed to
 * the code under test and only has to be alive in the test. Tests of ranges use seeded generators
 * over many seeds instead. The rules need only their own entries, while the drop generator reads
 * the item, equipment and affix tables that the fixture fills.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "game/items/ItemGenerator.h"
#include "game/loot/ItemDropGenerator.h"
#include "game/loot/ItemSpawnFixed.h"
#include "game/loot/ItemSpawnMixe.h"
#include "game/loot/ItemSpawnNumRange.h"
#include "game/loot/ItemSpawnProbability.h"
#include "game/stats/FXCharAtk.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::CallLog;
using Testing::FakePlayer;
using Testing::ItemTestWorld;
using Strings = std::vector<std::string>;

// Flattens stacks to strings such as "6x2", so one comparison covers ids, counts and order. DyData
// is not part of the text and needs its own checks.
Strings Text(const std::vector<Item>& rItems) {
    Strings out;
    for (const Item& item : rItems)
        out.push_back(tw::Format("{0}x{1}", item.Id, item.Count));
    return out;
}

// The upper count bound is exclusive: a minimum of 5 and a maximum of 6 can only give 5.
ItemGenerator Entry(int32_t nProbability, int32_t nId, int32_t nMin, int32_t nMax) {
    ItemGenerator entry;
    entry.Probability = nProbability;
    entry.Id = nId;
    entry.MinCount = nMin;
    entry.MaxCount = nMax;
    return entry;
}

// In the first round entry 5 gets 0 + 0 and is left out, and entry 7 gets 1 + 2 = 3. In the second
// round the draws give 0 + 2 and 1 + 0.
TEST(LootRuleTest, NumRangeDrawsEachEntryAndSkipsZero) {
    tw::ScriptedRandom random;
    ItemSpawnNumRange rule;
    rule.Items = {{5, 0, 3}, {6, 2, 2}, {7, 1, 4}};
    // Entry 6 has equal bounds and draws nothing.
    random.PushUInts({0, 2});
    EXPECT_EQ(Text(rule.DoSpawn()), (Strings{"6x2", "7x3"}));
    random.PushUInts({2, 0});
    EXPECT_EQ(Text(rule.DoSpawn()), (Strings{"5x2", "6x2", "7x1"}));
    EXPECT_EQ(random.Missing(), 0);
}

// DyData is held through a pointer, so copying the Item alone would share it and the level 99 set
// below would show up in the rule. The last check demands a separate object for each spawn.
TEST(LootRuleTest, FixedGivesCopiesThatConsumingNeverChanges) {
    ItemSpawnFixed rule;
    rule.Items = {Item(1, 3), Item(2, 1)};
    rule.Items[1].UpdateLv(4, 1.0f);
    std::vector<Item> first = rule.DoSpawn();
    first[0].Count = 0;
    first[1].DyData->Lv = 99;
    std::vector<Item> second = rule.DoSpawn();
    EXPECT_EQ(Text(second), (Strings{"1x3", "2x1"}));
    EXPECT_EQ(second[1].DyData->Lv, 4);
    EXPECT_NE(second[1].DyData, rule.Items[1].DyData);
}

// A skipped entry uses up one number, its chance draw, while a kept one uses two. Scripts for this
// rule therefore change length with the outcome: five numbers in the first round, six in the
// second.
TEST(LootRuleTest, MixeSkipsAChanceEntryWhenTheDrawFallsBelowItsProbability) {
    tw::ScriptedRandom random;
    ItemSpawnMixe rule;
    rule.FixedItems = {{1, 1, 3}};
    rule.ProbabilityItems = {Entry(100, 2, 1, 5), Entry(0, 3, 2, 4), Entry(40, 4, 1, 3)};
    // fixed: 1 + 1; entry 2: r 99 < 100 skipped; entry 3: r 0, count 2 + 1;
    // entry 4: r 39 < 40 skipped.
    random.PushUInts({1, 99, 0, 1, 39});
    EXPECT_EQ(Text(rule.DoSpawn()), (Strings{"1x2", "3x3"}));
    // entry 4 with r 40 draws its count: 1 + 0 gives 1.
    random.PushUInts({0, 50, 7, 0, 40, 0});
    // The fixed entry gives 1 + 0, entry 2 is skipped at 50, and entry 3 passes with 7 and gives 2
    // + 0.
    EXPECT_EQ(Text(rule.DoSpawn()), (Strings{"1x1", "3x2", "4x1"}));
    EXPECT_EQ(random.Missing(), 0);
}

TEST(LootRuleTest, GeneratorMergesPicksById) {
    tw::ScriptedRandom random;
    std::vector<ItemGenerator> entries = {Entry(10, 1, 1, 4), Entry(10, 2, 5, 6)};
    // Total weight 20: draws up to 10 give the first entry, 11 and above the second; each
    // pick then draws its count (a span of one still takes a number).
    random.PushUInts({0, 2, 11, 0, 10, 0, 15, 0});
    std::vector<Item> items = ItemGenerator::DoGenerator(entries, 4);
    // The picks are 3 of item 1, 5 of item 2, 1 of item 1 and 5 of item 2, which merge to 4 and
    // 10.
    EXPECT_EQ(Text(items), (Strings{"1x4", "2x10"}));

    // The overload without a count returns an optional, which stays empty both for no entries and
    // for a total weight of 0.
    EXPECT_FALSE(ItemGenerator::DoGenerator(std::vector<ItemGenerator>{}).has_value());
    EXPECT_FALSE(ItemGenerator::DoGenerator({Entry(0, 1, 1, 2)}).has_value());
    EXPECT_TRUE(ItemGenerator::DoGenerator(entries, 0).empty());
}

TEST(LootRuleTest, ProbabilityRuleDrawsItsNumberOfPicks) {
    tw::ScriptedRandom random;
    ItemSpawnProbability rule;
    rule.Items = {Entry(5, 9, 1, 2)};
    rule.TypeMin = 1;
    rule.TypeMax = 4;
    // 1 + 2 picks, each a weight draw and a count draw.
    random.PushUInts({2, 0, 0, 0, 0, 0, 0});
    // Each of the three picks gives 1 + 0 of item 9, and merging leaves a single stack of 3.
    EXPECT_EQ(Text(rule.DoSpawn()), (Strings{"9x3"}));
}

// The rows differ in drop source, item type and affix setup, so each filter in the generator has
// something to accept and something to reject.
class DropGeneratorTest : public ::testing::Test {
  protected:
    static constexpr int32_t kSword = 50001;   // dynamic, pair Wuqi (11)
    static constexpr int32_t kHelmet = 50002;  // fixed, with a fixed affix
    static constexpr int32_t kBroken = 50003;  // fixed affix row missing
    static constexpr int32_t kOre = 10001;     // material, stacks of 20
    static constexpr int32_t kPebble = 10002;  // material, stacks of 1

    void SetUp() override {
        world.AddItemRow(kSword, EItemType::Equip, 1).DropType = EDropType::Monster;
        world.AddItemRow(kHelmet, EItemType::Equip, 1).DropType = EDropType::All;
        world.AddItemRow(kBroken, EItemType::Equip, 1).DropType = EDropType::TreasureChest;
        world.AddItemRow(kOre, EItemType::Material, 20).DropType = EDropType::Monster;
        world.AddItemRow(kPebble, EItemType::Material, 1).DropType = EDropType::Monster;
        // Has the monster bit but is neither equipment nor material, so it must stay out of both
        // monster lists.
        world.AddItemRow(20001, EItemType::Food, 5).DropType = EDropType::Monster;
        for (DataItem& row : world.Data().ItemTable)
            row.DropProbability = 10;
        world.AddEquipRow(kSword, EPropType::Dynamic, 0, 50, 0, 0, EEquipPair::Wuqi);
        world.AddEquipRow(kHelmet, EPropType::Fixed, 2, 0, 10, 3).FixedFX = 3;
        // There is no affix row 77, so creating this item's fixed affix fails.
        world.AddEquipRow(kBroken, EPropType::Fixed, 1, 0, 0, 1).FixedFX = 77;
        const int32_t wuqi = static_cast<int32_t>(EFXTarget::Wuqi);
        world.AddFXRow(1, "锋利", "攻击+{0}", "Game.Tidewend.FXCharAtk", 1, 5,
                       static_cast<EFXTarget>(wuqi), 10, 0);
        world.AddFXRow(2, "迅捷", "攻速+{0}%", "Game.Tidewend.FXCharAttackSpeed", 10, 11,
                       static_cast<EFXTarget>(wuqi), 10, 0);
        world.AddFXRow(3, "厚重", "防御+{0}", "Game.Tidewend.FXCharDef", 2, 3, EFXTarget::Toukui);
        world.AddFXRow(4, "高阶", "攻击+{0}", "Game.Tidewend.FXCharAtk", 1, 2,
                       static_cast<EFXTarget>(wuqi), 10, 50);
        // Names a class that does not exist. The row still counts as a candidate and can use up a
        // pick, but adds no affix.
        world.AddFXRow(5, "虚无", "", "Game.Tidewend.Nothing", 1, 2, static_cast<EFXTarget>(wuqi),
                       10, 0);
        world.Start();
        world.Setting().DropFXNumGen = {FXGenNum{0, 10, 3, 4}};
        player.Properties.AvgLv = 4;
    }

    tw::LogCapture capture;
    ItemTestWorld world;
    CallLog log;
    // Takes the address of log, so log has to be declared before it: members are built in
    // declaration order and destroyed in reverse.
    FakePlayer player{&log};
};

TEST_F(DropGeneratorTest, MonsterListsTakeEquipmentAndMaterialWithTheMonsterBit) {
    ItemDropGenerator drops;
    std::vector<int32_t> equip, material;
    for (DataItem* row : drops.MstEquipList())
        equip.push_back(row->Id);
    for (DataItem* row : drops.MstMaterialList())
        material.push_back(row->Id);
    // The helmet qualifies because All includes the monster bit; the treasure chest item does not.
    EXPECT_EQ(equip, (std::vector<int32_t>{kSword, kHelmet}));
    EXPECT_EQ(material, (std::vector<int32_t>{kOre, kPebble}));
}

// The rate runs from 0.5 to 1.2, so a unit draw of 1 gives the top. Level 8 at 1.2 is 9.6, which
// FinishLv turns into 10. Three candidates of weight 10 make 30, and 25 falls on the third, row 5.
// That pick is spent without a replacement, so three requested affixes leave two in the list.
TEST_F(DropGeneratorTest, DynamicEquipmentGetsALevelAroundTheAverageAndDrawnAffixes) {
    tw::ScriptedRandom random;
    random.PushUInt(4);     // level 4 + 4
    random.PushUnit(1.0f);  // rate 1.2
    random.PushUInt(0);     // 3 affixes
    // Candidates of level 4 for the weapon bit: rows 1, 2 and 5 (row 4 needs level 50).
    // Row 5 (makes nothing, draws no strength), row 1 with V1 1, row 2 with V1 10.
    random.PushUInts({25, 0, 0, 0, 0});
    Item sword = ItemDropGenerator().DoEquipGenerator(kSword);
    ASSERT_TRUE(sword.DyData);
    EXPECT_EQ(sword.DyData->Lv, 8);
    EXPECT_FLOAT_EQ(sword.DyData->LvRate, 1.2f);
    EXPECT_EQ(sword.DyData->FinishLv(), 10);
    ASSERT_EQ(sword.DyData->FxList.size(), 2u);
    EXPECT_EQ(sword.DyData->FxList[0]->Id, 1);
    EXPECT_EQ(sword.DyData->FxList[0]->V1, 1);
    EXPECT_EQ(sword.DyData->FxList[1]->Id, 2);
    EXPECT_EQ(sword.DyData->FxList[1]->V1, 10);
    EXPECT_TRUE(
        capture.Contains(tw::LogLevel::Error,
                         "Unknown class \"Game.Tidewend.Nothing\" (词缀表 FX(5).BehaviorClass)"));
    EXPECT_EQ(random.Missing(), 0);
}

TEST_F(DropGeneratorTest, TheFixedAffixOfDynamicEquipmentComesBeforeTheDrawnOnes) {
    // Row 3 targets helmets, yet the sword receives it: a fixed affix is not filtered by target as
    // drawn ones are.
    world.Data().GetDataItemEquipFromItemId(kSword)->FixedFX = 3;
    tw::ScriptedRandom random;
    // Fixed affix strength, level, rate, one drawn affix (row 2 of 30), its strength.
    random.PushUInts({0, 0});
    random.PushUnit(0.0f);
    // Equal bounds take no draw for the affix count, so the next number after the level is already
    // the affix pick.
    world.Setting().DropFXNumGen = {FXGenNum{0, 10, 1, 1}};
    random.PushUInts({15, 0});
    Item sword = ItemDropGenerator().DoEquipGenerator(kSword);
    ASSERT_TRUE(sword.DyData);
    ASSERT_EQ(sword.DyData->FxList.size(), 2u);
    EXPECT_EQ(sword.DyData->FxList[0]->Id, 3);
    EXPECT_EQ(sword.DyData->FxList[1]->Id, 2);
    EXPECT_EQ(sword.DyData->Lv, 4);
    EXPECT_FLOAT_EQ(sword.DyData->LvRate, 0.5f);
    EXPECT_EQ(random.Missing(), 0);
}

TEST_F(DropGeneratorTest, LevelAndRateStayInTheirRanges) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        tw::Random::InitState(seed);
        Item sword = ItemDropGenerator().DoEquipGenerator(kSword);
        ASSERT_TRUE(sword.DyData);
        EXPECT_GE(sword.DyData->Lv, 4);
        EXPECT_LE(sword.DyData->Lv, 8);
        EXPECT_GE(sword.DyData->LvRate, 0.5f);
        EXPECT_LE(sword.DyData->LvRate, 1.2f);
        // The limits follow from the extremes: 4 * 0.5 is 2, and 8 * 1.2 is 9.6, which becomes 10.
        EXPECT_GE(sword.DyData->FinishLv(), 2);
        EXPECT_LE(sword.DyData->FinishLv(), 10);
        // A row is picked at most once.
        std::vector<int32_t> ids;
        for (const auto& fx : sword.DyData->FxList)
            ids.push_back(fx->Id);
        // adjacent_find only sees equal neighbours, so the ids must be sorted first.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    }
}

TEST_F(DropGeneratorTest, FixedAffixComesFirstAndAMissingOneIsReported) {
    tw::ScriptedRandom random;
    // Fixed equipment draws no level, rate or affix count, so the strength of its one affix is the
    // only number needed.
    random.PushUInt(0);
    Item helmet = ItemDropGenerator().DoEquipGenerator(kHelmet);
    ASSERT_TRUE(helmet.DyData);
    ASSERT_EQ(helmet.DyData->FxList.size(), 1u);
    EXPECT_EQ(helmet.DyData->FxList[0]->Id, 3);
    EXPECT_EQ(helmet.DyData->FxList[0]->V1, 2);
    EXPECT_EQ(helmet.DyData->Lv, 1) << "fixed equipment keeps the default level";

    // A failed fixed affix still returns an item, but with a null DyData, so callers must test the
    // pointer before using it.
    Item broken = ItemDropGenerator().DoEquipGenerator(kBroken);
    EXPECT_EQ(broken.DyData, nullptr);
    EXPECT_TRUE(
        capture.Contains(tw::LogLevel::Error, "道具生成：装备(Id:50003)配置的FX(77)创建失败！"));

    // An id that is not equipment comes back as a plain stack of one.
    Item plain = ItemDropGenerator().DoEquipGenerator(kOre);
    EXPECT_EQ(plain.Id, kOre);
    EXPECT_EQ(plain.Count, 1);
    EXPECT_EQ(plain.DyData, nullptr);
}

// Each picked row leaves the pool, so the loop ends after three picks although five were asked
// for. Two picks with a strength draw and one without use exactly five numbers.
TEST_F(DropGeneratorTest, AffixListStopsWhenCandidatesRunOut) {
    tw::ScriptedRandom random;
    FXBehaviorList list;
    const int32_t wuqi = static_cast<int32_t>(EFXTarget::Wuqi);
    // Asked for 5 with three candidates: row 1, row 2, then row 5 (which makes nothing).
    random.PushUInts({0, 0, 0, 0, 0});
    ItemDropGenerator::CreateFXList(4, wuqi, 5, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0]->Id, list[1]->Id);
    EXPECT_EQ(random.PendingUInts(), 0u);

    list.clear();
    // No affix row has this target bit, so there are no candidates; the next call asks for none.
    ItemDropGenerator::CreateFXList(4, 1 << 20, 3, list);
    ItemDropGenerator::CreateFXList(4, wuqi, 0, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ItemDropGenerator::CreateFX(nullptr), nullptr);
}

// A stack of 20 gives counts from 1 to 4, below 20 / 4 = 5. For a stack of 1 the quarter is less
// than one item, and the count must still be 1, never 0.
TEST_F(DropGeneratorTest, MaterialsDrawAStackSizeBelowAQuarterOfTheirStackMax) {
    ItemDropGenerator drops;
    std::vector<DataItem*> ore = {world.Data().GetDataItemFromItemId(kOre)};
    std::vector<DataItem*> pebble = {world.Data().GetDataItemFromItemId(kPebble)};
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        tw::Random::InitState(seed);
        std::vector<Item> items = drops.DoGenerator(0, 3, {}, ore);
        ASSERT_EQ(items.size(), 3u) << "entries are not merged";
        for (const Item& item : items) {
            EXPECT_GE(item.Count, 1);
            EXPECT_LE(item.Count, 4);
        }
        std::vector<Item> single = drops.DoGenerator(0, 1, {}, pebble);
        ASSERT_EQ(single.size(), 1u);
        EXPECT_EQ(single[0].Count, 1);
    }
    // Asking for two of each from empty lists must give nothing instead of picking from an empty
    // pool.
    EXPECT_TRUE(drops.DoGenerator(2, 2, {}, {}).empty());
}

TEST_F(DropGeneratorTest, MonsterDropUsesTheSettingsCounts) {
    tw::ScriptedRandom random;
    world.Setting().DropMonster->EquipMin = 1;
    world.Setting().DropMonster->EquipMax = 2;
    world.Setting().DropMonster->MaterialMin = 2;
    world.Setting().DropMonster->MaterialMax = 3;
    // The two counts, the equipment pick (15 of 20 is the helmet, which draws no level),
    // its fixed affix's strength, then ore with a count draw and the pebble.
    random.PushUInts({0, 0, 15, 0, 0, 2, 15});
    // Ore gets 1 + 2 = 3. The pebble takes only its pick, 15 of 20, because a stack of 1 leaves no
    // count to draw. Equipment comes before materials in the result.
    std::vector<Item> items = ItemDropGenerator().DoMonsterGenerator();
    EXPECT_EQ(Text(items), (Strings{"50002x1", "10001x3", "10002x1"}));
    EXPECT_EQ(random.Missing(), 0);
}

}  // namespace
}  // namespace Game::Tidewend
