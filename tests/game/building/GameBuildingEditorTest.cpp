/*
 * Takes the building editor through a placement: steer a ghost, spawn it, then check the ship's
 * state list, the player's item counts and the noted events. A piece is either held by the player
 * or paid for by recipe, and the tests cover both ways along with the conditions that refuse a
 * placement. Sounds, tips and statistics go into one shared log, so a single comparison checks
 * which of them came and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/building/EditorTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::Vector3;

// A green ghost of one cell over open water at x = 6, with the place sound and the hub's
// tips and statistics noted.
class GameBuildingEditorTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        world.Setting().Sfx.BuildRaft = std::make_shared<RecordingAudio>("BuildRaft", &log);
        Watch(world.Events().OnTips, "tips");
        Watch(world.Events().OnMainTips, "main");
        Watch(world.Events().OnStatBuildingShip, "stat");
        log.clear();  // the starter items' pick-up sounds
    }

    static constexpr int32_t kBareItem = 41906;  // a building row without a recipe

    void AddRows() override {
        EditorTest::AddRows();
        world.Data().BuildingTable.push_back(
            DataItemBuilding{kBareItem, "bare", "EditorTest_Block"});
    }

    // Steers the ghost to x = 6 and requires a valid spot there. ASSERT_TRUE leaves only this
    // helper, so after a failed aim the calling test still runs on.
    void Aim() {
        editor->BeginBuilding();
        editor->DoTrackUpdate(Down(6.0f, 0.0f));
        ASSERT_TRUE(editor->CurrentBuildingValid);
    }

    // A count of zero or less leaves the slot untouched, so a 0 in a case means no item there, not
    // a slot with an id and an empty stack.
    static void Put(ItemSlot& rSlot, int32_t nItemId, int32_t nCount) {
        if (nCount <= 0)
            return;
        rSlot.ItemId = nItemId;
        rSlot.Count = nCount;
    }

    size_t Placed() { return Building().BuildingStateList.size(); }

    std::string Tip(int32_t nItemId) {
        return "tips 建造【物品" + std::to_string(nItemId) + "】所需要的道具数量不足";
    }
};

// One stock of ingredients and whether it pays for a block, which costs 4 wood and 2 rope. Wood of
// 1 + 3 just reaches 4, while 1 + 2 is one short. One rope in the pocket list and one in the
// equipment make 2 owned, but only 1 that counts.
struct PurchaseCase {
    const char* name;
    int32_t quickWood;
    int32_t pocketWood;
    int32_t pocketRope;
    int32_t equipRope;
    bool placed;
};

class PurchaseTest : public GameBuildingEditorTest,
                     public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, TheRecipeIsPaidFromTheQuickAndPocketListsOnly) {
    const PurchaseCase& c = GetParam();
    MPlayer& player = Player();
    Put(*player.QuickSlotList[2], kWood, c.quickWood);
    Put(*player.PocketSlotList[0], kWood, c.pocketWood);
    Put(*player.PocketSlotList[1], kRope, c.pocketRope);
    Put(*player.EquipSlotList[0], kRope, c.equipRope);
    Aim();
    EXPECT_EQ(editor->DoSpawn(), c.placed);
    if (c.placed) {
        ASSERT_EQ(Placed(), 1u);
        EXPECT_EQ(Building().BuildingStateList[0]->BuildingItemId, kBlockItem);
        EXPECT_EQ(Building().BuildingStateList[0]->Position,
                  Ghost().GetTransform()->GetLocalPosition());
        EXPECT_EQ(player.GetItemCount(kWood, false), c.quickWood + c.pocketWood - 4);
        EXPECT_EQ(player.GetItemCount(kRope, false), c.pocketRope - 2);
        // The log keeps call order, so this also fixes that the sound comes before the statistics.
        EXPECT_EQ(log, (CallLog{"sfx BuildRaft", "stat"}));
    } else {
        EXPECT_EQ(Placed(), 0u);
        EXPECT_EQ(player.GetItemCount(kWood, false), c.quickWood + c.pocketWood) << "nothing paid";
        EXPECT_EQ(log, CallLog{Tip(kBlockItem)});
    }
    EXPECT_EQ(player.EquipSlotList[0]->Count, c.equipRope) << "equipment never pays";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseTest,
    ::testing::Values(PurchaseCase{"AllInTheQuickAndPocketLists", 4, 0, 2, 0, true},
                      PurchaseCase{"WoodSplitOverBothLists", 1, 3, 3, 0, true},
                      PurchaseCase{"OneWoodMissing", 1, 2, 2, 0, false},
                      PurchaseCase{"RopeInTheEquipmentDoesNotCount", 4, 0, 1, 1, false}),
    [](const ::testing::TestParamInfo<PurchaseCase>& rInfo) { return rInfo.param.name; });

TEST_F(GameBuildingEditorTest, AHeldBuildingItemIsPlacedWithoutIngredientsOrStatistics) {
    Player().QuickBuildingItem = kBlockItem;
    Aim();
    EXPECT_TRUE(editor->DoSpawn());
    EXPECT_EQ(Placed(), 1u);
    EXPECT_EQ(log, CallLog{"sfx BuildRaft"});
}

// The limit is compared with the nets already standing: 3 placed against 3 allowed refuses the
// fourth, and raising the property to 4 lets it through at once.
TEST_F(GameBuildingEditorTest, TheNetLimitCountsThePlacedNets) {
    editor->SetCurrentBuildingItemId(kNetItem);
    Player().QuickBuildingItem = kNetItem;
    Player().Properties->Shoujiwang = 3;
    for (float x : {-9.0f, -6.0f, -3.0f})
        Place(kNetItem, {x, 0.0f, -9.0f});
    editor->BeginBuilding();
    EXPECT_FALSE(editor->CanBuilding());
    EXPECT_EQ(log, CallLog{"main 已经达到【recipe 41004】建造数量上限3/3"});
    log.clear();
    Player().Properties->Shoujiwang = 4;
    EXPECT_TRUE(editor->CanBuilding());
    EXPECT_TRUE(log.empty());
}

TEST_F(GameBuildingEditorTest, WithoutARowOrARecipeNothingIsBuiltAndNothingTipped) {
    editor->SetCurrentBuildingItemId(kBareItem);
    Aim();
    EXPECT_FALSE(editor->CanBuilding()) << "no recipe";
    EXPECT_FALSE(editor->DoSpawn());
    editor->DoBuilding();
    EXPECT_EQ(Placed(), 0u);
    Player().QuickBuildingItem = kBareItem;
    EXPECT_FALSE(editor->CanBuilding()) << "a held piece needs its recipe too";
    // The held piece is cleared so that the next check falls on the selected id.
    Player().QuickBuildingItem = 0;
    Player().SelectBuildingItem = 40999;
    EXPECT_FALSE(editor->CanBuilding()) << "no building row";
    editor->DoBuilding();
    EXPECT_EQ(Placed(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(GameBuildingEditorTest, APlacementNeedsAGhostFreeCellsAndAValidMark) {
    Player().QuickBuildingItem = kBlockItem;
    EXPECT_FALSE(editor->DoSpawn()) << "no ghost";
    Aim();
    // The ghost at x = 6 covers cell 10, as cells are 0.6 wide. Writing the state straight into
    // the grid leaves CurrentBuildingValid true, so DoSpawn has to look at the cells itself.
    manager->GetGridDataFromGPosition({10, 0, 0})->State = EGridState::Building;
    EXPECT_FALSE(editor->DoSpawn()) << "cells taken since the last steering";
    manager->GetGridDataFromGPosition({10, 0, 0})->State = EGridState::None;
    // Now the cells are free and only the mark stands against the placement, which separates the
    // two conditions.
    editor->CurrentBuildingValid = false;
    EXPECT_FALSE(editor->DoSpawn()) << "marked invalid";
    editor->CurrentBuildingValid = true;
    EXPECT_TRUE(editor->DoSpawn());
    EXPECT_EQ(Placed(), 1u);
}

}  // namespace
}  // namespace Game::Tidewend
