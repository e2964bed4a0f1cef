/*
 * Checks single table rows, and the items that go with them, on objects filled by hand, so no
 * table file is read. Authored fields are turned into description text, choice weights, ingredient
 * lists, hit layers and attack shapes. The ingredient and layer lists are made on first request
 * and then kept, so fields have to be set before that call. The remaining tests pin the numbers
 * behind the effect targets, how items share or copy dynamic data, and how a finished level is
 * rounded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "game/data/DataItem.h"
#include "game/data/DataItemCraft.h"
#include "game/data/DataItemTool.h"
#include "game/data/DataMonster.h"
#include "game/items/Item.h"
#include "game/stats/DataFX.h"
#include "game/stats/EFXTarget.h"
#include "game/stats/FXBehavior.h"

namespace Game::Tidewend {
namespace {

// The placeholders take BehaviorV1, BehaviorV2 and BehaviorV3 in that order. A value is written as
// it stands, so -1 gets no special wording.
TEST(DataItemTest, DescTextFillsTheThreeBehaviourValues) {
    DataItem item;
    item.Desc = "恢复{0}点饥饿，{1}点口渴，持续{2}秒";
    item.BehaviorV1 = 20;
    item.BehaviorV2 = 5;
    item.BehaviorV3 = -1;
    EXPECT_EQ(item.DescText(), "恢复20点饥饿，5点口渴，持续-1秒");
}

TEST(DataItemTest, WeightsOfWeightedChoice) {
    DataItem item;
    item.DropProbability = 7;
    DataFX fx;
    fx.Probability = 3;
    const Skerrow::IGenerator& itemEntry = item;
    const Skerrow::IGenerator& fxEntry = fx;
    EXPECT_EQ(itemEntry.GetProbability(), 7);
    EXPECT_EQ(fxEntry.GetProbability(), 3);
}

TEST(DataItemCraftTest, ItemsKeepsPairsWithIdAndCountAboveZeroInOrder) {
    DataItemCraft craft;
    craft.Compose0ItemId = 10001;
    craft.Compose0ItemNum = 2;
    craft.Compose1ItemId = 10002;  // no count: left out
    craft.Compose1ItemNum = 0;
    craft.Compose2ItemId = 0;  // no id: left out
    craft.Compose2ItemNum = 4;
    craft.Compose3ItemId = 10004;
    craft.Compose3ItemNum = 1;
    // The list is compacted: slot 3 lands at index 1, so an index here does not tell which
    // ComposeN slot it came from.
    const std::vector<Item>& items = craft.Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Id, 10001);
    EXPECT_EQ(items[0].Count, 2);
    EXPECT_EQ(items[1].Id, 10004);
    EXPECT_EQ(items[1].Count, 1);
    EXPECT_EQ(items[0].DyData, nullptr);
}

TEST(DataItemCraftTest, ItemsIsBuiltOnceAndIsTheSameListEveryTime) {
    DataItemCraft craft;
    craft.Compose0ItemId = 1;
    craft.Compose0ItemNum = 1;
    const std::vector<Item>* first = &craft.Items();
    craft.Compose1ItemId = 2;  // after the first use the list no longer follows the fields
    craft.Compose1ItemNum = 2;
    // Addresses are compared because equal contents would not prove that both accessors hand out
    // one stored list.
    EXPECT_EQ(&craft.Items(), first);
    EXPECT_EQ(&craft.GetItems(), first);
    EXPECT_EQ(craft.Items().size(), 1u);
}

TEST(DataItemCraftTest, RecipeWithoutIngredientsHasAnEmptyList) {
    DataItemCraft craft;
    EXPECT_TRUE(craft.Items().empty());
}

struct HitLayersCase {
    const char* text;
    std::vector<std::string> names;
};

class HitLayersTest : public ::testing::TestWithParam<HitLayersCase> {};

TEST_P(HitLayersTest, SplitsAtEveryCommaWithoutTrimming) {
    DataItemTool tool;
    tool.HitLayers = GetParam().text;
    EXPECT_EQ(tool.GetHitLayers(), GetParam().names);
}

// An empty text gives no names, but otherwise there is one name more than there are commas: ",,"
// yields three empty ones.
INSTANTIATE_TEST_SUITE_P(
    Texts, HitLayersTest,
    ::testing::Values(HitLayersCase{"", {}}, HitLayersCase{"Monster", {"Monster"}},
                      HitLayersCase{"Monster,Island", {"Monster", "Island"}},
                      HitLayersCase{"Monster,", {"Monster", ""}}, HitLayersCase{",,", {"", "", ""}},
                      HitLayersCase{"Monster, Island", {"Monster", " Island"}}));

TEST(DataItemToolTest, HitLayersAreComputedOnceAndKept) {
    DataItemTool tool;
    tool.HitLayers = "Monster";
    const std::vector<std::string>* first = &tool.GetHitLayers();
    tool.HitLayers = "Island";
    EXPECT_EQ(&tool.GetHitLayers(), first);
    EXPECT_EQ(tool.GetHitLayers(), std::vector<std::string>{"Monster"});
}

TEST(DataItemToolTest, HitLayerMaskOfTheNamedLayersSkipsUnknownAndEmptyNames) {
    DataItemTool tool;
    tool.HitLayers = "Monster,NoSuchLayer,,Island";
    // Each known layer sets the bit at its own index. Asking NameToLayer for the indices keeps the
    // test valid when layers are renumbered.
    const int expected =
        (1 << tw::LayerMask::NameToLayer("Monster")) | (1 << tw::LayerMask::NameToLayer("Island"));
    EXPECT_EQ(tool.GetHitLayerMask(), expected);
}

TEST(DataItemToolTest, SpawnAttackShapeFromTheToolsAttackFields) {
    DataItemTool tool;
    tool.AttackShapePrefab = "AttackSphere";
    tool.AttackScale = 1.5f;
    tool.AttackDistance = 2.0f;
    tool.AttackLife = 0.25f;
    SpawnAttackShape shape = tool.CreateSpawnAttackShape();
    EXPECT_EQ(shape.Prefab, "AttackSphere");
    EXPECT_EQ(shape.Scale, 1.5f);
    EXPECT_EQ(shape.Distance, 2.0f);
    EXPECT_EQ(shape.Life, 0.25f);

    DataMonster monster;
    monster.AttackShapePrefab = "Bite";
    monster.AttackScale = 3.0f;
    monster.AttackDistance = 1.0f;
    monster.AttackLife = 0.5f;
    monster.AttackOffsetY = 9.0f;  // not part of the shape
    shape = monster.CreateSpawnAttackShape();
    EXPECT_EQ(shape.Prefab, "Bite");
    EXPECT_EQ(shape.Scale, 3.0f);
    EXPECT_EQ(shape.Distance, 1.0f);
    EXPECT_EQ(shape.Life, 0.5f);
}

// Zhuangbei is a set of bits: 2042 is 2048 - 6, so it contains Toukui (2) and Hujia (32) but not
// Wuqi (2048). None is the sign bit alone, not zero, and All contains that bit too.
TEST(EFXTargetTest, KeepsTheAuthoredValues) {
    EXPECT_EQ(static_cast<int32_t>(EFXTarget::Toukui), 2);
    EXPECT_EQ(static_cast<int32_t>(EFXTarget::Hujia), 32);
    EXPECT_EQ(static_cast<int32_t>(EFXTarget::Hujian), 32);
    EXPECT_EQ(static_cast<int32_t>(EFXTarget::Zhuangbei), 2042);
    EXPECT_EQ(static_cast<int32_t>(EFXTarget::Wuqi), 2048);
    EXPECT_EQ(static_cast<int32_t>(EFXTarget::Monster), 1 << 30);
    EXPECT_EQ(static_cast<int32_t>(EFXTarget::None), INT32_MIN);
    EXPECT_EQ(static_cast<int32_t>(EFXTarget::All), -1);
}

TEST(ItemTest, CopiesShareDynamicDataAndClonesDoNot) {
    Item item(50001, 1);
    item.UpdateLv(4, 1.5f);
    item.AddFXBehavior(std::make_shared<FXBehavior>());
    item.AddFXBehavior(nullptr);  // ignored
    ASSERT_NE(item.DyData, nullptr);
    EXPECT_EQ(item.DyData->FxList.size(), 1u);

    Item shared = item;
    EXPECT_EQ(shared.DyData, item.DyData);
    // Clone makes its own dynamic data and its own effect entries, so the pointers differ while
    // the values match.
    Item clone = item.Clone();
    ASSERT_NE(clone.DyData, nullptr);
    EXPECT_NE(clone.DyData, item.DyData);
    EXPECT_EQ(clone.DyData->Lv, 4);
    EXPECT_EQ(clone.DyData->LvRate, 1.5f);
    ASSERT_EQ(clone.DyData->FxList.size(), 1u);
    EXPECT_NE(clone.DyData->FxList[0], item.DyData->FxList[0]);
    EXPECT_EQ(Item(1, 2).Clone().DyData, nullptr);
}

// Lv times LvRate goes to the nearest whole number, ties to the even one: 5 x 0.5 = 2.5 gives 2,
// but 7 x 0.5 = 3.5 gives 4. The minimum applies after rounding, so 1 x 0.5 = 0.5 becomes 0 and
// then 1.
TEST(ItemDynamicDataTest, FinishLvRoundsHalvesToEvenAndIsAtLeastOne) {
    struct Case {
        int32_t lv;
        float rate;
        int32_t finish;
    };
    for (const Case& c : {Case{5, 0.5f, 2}, Case{3, 0.5f, 2}, Case{1, 0.5f, 1}, Case{4, 1.2f, 5},
                          Case{7, 0.5f, 4}, Case{0, 1.0f, 1}}) {
        ItemDynamicData data;
        data.Lv = c.lv;
        data.LvRate = c.rate;
        EXPECT_EQ(data.FinishLv(), c.finish) << c.lv << " x " << c.rate;
    }
}

}  // namespace
}  // namespace Game::Tidewend
