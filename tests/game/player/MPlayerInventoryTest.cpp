/*
 * Checks how the player keeps items in three slot lists, quick (3 places), pocket (4) and
 * equipment (3), and what it announces while they change. A typical test calls Player(), lays out
 * some slots, hooks Watch() onto the events of interest, clears the shared log, makes a call and
 * compares slots and log. Events, slot listeners and sounds write to that one log, so an expected
 * list fixes their order as well. Tests with a table of Case entries call Restart() in each round
 * so that one layout does not leak into the next. The last fixture adds level rows for the
 * experience rules.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/debug/Debugger.h"
#include "game/hub/UIItemSplitData.h"
#include "game/inventory/ItemSlotExtension.h"
#include "game/player/MPlayerUtility.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::CallLog;
using Testing::Content;
using namespace Testing;

using MPlayerInventoryTest = PlayerTest;

TEST_F(MPlayerInventoryTest, AFirstStartGrowsTheListsAndGivesTheStarterItemsAtFullHealth) {
    MPlayer& player = Player();
    EXPECT_EQ(player.PlayerLevel(), 1);
    EXPECT_EQ(player.PlayerExp(), 0);
    EXPECT_EQ(player.PlayerPerk(), 0);
    EXPECT_EQ(player.Quality, EQualityType::Medium);
    EXPECT_FALSE(player.FirstRunGame);
    EXPECT_TRUE(player.IsDirty());
    // Later tests count with this start: the two starter items leave one free quick place, which
    // together with the four pocket places makes five.
    EXPECT_EQ(Content(player.QuickSlotList), (std::vector<std::string>{"30001x1", "30002x1", "-"}));
    EXPECT_EQ(Content(player.PocketSlotList), (std::vector<std::string>{"-", "-", "-", "-"}));
    ASSERT_EQ(player.EquipSlotList.size(), 3u);
    EXPECT_EQ(player.EquipSlotList[0]->NeedEquipPair, EEquipPair::Toukui);
    EXPECT_EQ(player.EquipSlotList[2]->NeedEquipPair, EEquipPair::Jiezhi);
    EXPECT_EQ(player.EquipSlotList[1]->SlotType, EItemSlotType::Equip);
    EXPECT_EQ(player.PocketSlotList[3]->SlotIndex, 3);
    EXPECT_EQ(player.Health, 100);
    EXPECT_EQ(player.Properties->HP, 100);
    // The two starter items weigh 3 together; the weight test below adds to this base.
    EXPECT_FLOAT_EQ(player.Weight, 3.0f);
    EXPECT_EQ(player.HoldSlot, nullptr);
    EXPECT_EQ(player.SelectBuildingItem, 40001);
    EXPECT_EQ(player.UnlockItems, (std::vector<int32_t>{kHammer, kHook}));
    EXPECT_EQ(IPlayerModel::Current(), &player);
    // The building module was first made inside the player's set-up, after it.
    ASSERT_EQ(Skerrow::Module::InstanceList.size(), 2u);
    EXPECT_EQ(Skerrow::Module::InstanceList[1], MBuilding::Instance());
}

TEST_F(MPlayerInventoryTest, StarterItemsKeptInAStorageBuildingAreNotGivenAgain) {
    // The saved buildings must be in the prefs before Player() is called, because the starter
    // items are decided during the player's start. Each building holds one starter item: 41033 the
    // hammer, 41001 the hook. Only the hammer counts as already owned, so the hook is given and
    // lands in the first quick place.
    tw::PlayerPrefs::SetString(
        "MBuilding_Prefs",
        R"({"BuildingStateList":[{"BuildingItemId":41033,"SlotList":[{"ItemId":30001,"Count":1}]},)"
        R"({"BuildingItemId":41001,"SlotList":[{"ItemId":30002,"Count":1}]}]})");
    MPlayer& player = Player();
    // Only the storage building counts as storage.
    EXPECT_EQ(Content(player.QuickSlotList), (std::vector<std::string>{"30002x1", "-", "-"}));
    EXPECT_FALSE(player.IsContain(kHammer));
}

TEST_F(MPlayerInventoryTest, ItemsToolsAndFoodGoToTheQuickListFirstAndTheRestToThePocket) {
    struct Case {
        int32_t id;
        int32_t count;
        std::vector<std::string> quick;
        std::vector<std::string> pocket;
    };
    // Potions: 25 fill the free quick place with 10, then the pocket with 10 and 5. The axe takes
    // the free quick place. Wood goes the other way round: 45 fill the four pocket places with 10
    // each, and the last 5 land in the quick list.
    const Case cases[] = {
        {kPotion, 25, {"30001x1", "30002x1", "20001x10"}, {"20001x10", "20001x5", "-", "-"}},
        {kAxe, 1, {"30001x1", "30002x1", "30003x1"}, {"-", "-", "-", "-"}},
        {kWood,
         45,
         {"30001x1", "30002x1", "10001x5"},
         {"10001x10", "10001x10", "10001x10", "10001x10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Restart();
        Item item(c.id, c.count);
        Player().AddItem(item, false);
        EXPECT_EQ(Content(Player().QuickSlotList), c.quick);
        EXPECT_EQ(Content(Player().PocketSlotList), c.pocket);
        // AddItem takes the item by reference and counts it down by what it places, so 0 means all
        // of it arrived.
        EXPECT_EQ(item.Count, 0);
    }
}

TEST_F(MPlayerInventoryTest, AddItemUnlocksRecipesBeforeItAnnouncesAndPlaysThePickUpSound) {
    world.Setting().AutoUnlockCraftItems = {kPiece};
    MPlayer& player = Player();
    Watch(world.Events().OnCraftItemUnlock, "unlock");
    Watch(world.Events().OnAddItem, "add");
    Watch(world.Events().OnStatAddItem, "stat");
    log.clear();

    Item wood(kWood, 3);
    player.AddItem(wood, false);
    // The wood alone unlocks nothing, although the piece is already on the automatic list.
    EXPECT_EQ(log, (CallLog{"add 10001 3", "stat 10001 3", "sfx ItemPickup"}));

    Frame(1.0);  // written: the change mark is clear
    ASSERT_FALSE(player.IsDirty());
    log.clear();
    Item rope(kRope, 2);
    player.AddItem(rope, true);
    // With the rope added as well the piece unlocks, and that is announced ahead of the add. The
    // second argument is true here, and the "stat" entry seen for the wood is missing.
    EXPECT_EQ(log, (CallLog{"unlock 40002 True", "add 10002 2", "sfx ItemPickup"}));
    EXPECT_TRUE(player.IsDirty());
    EXPECT_EQ(player.UnlockCraftItems, (std::vector<int32_t>{kPiece}));
    EXPECT_FALSE(player.ItemIsNew(kRope));
    // The unlocked piece is marked as new, while the rope that was just added is not.
    EXPECT_TRUE(player.ItemIsNew(kPiece));
}

TEST_F(MPlayerInventoryTest, ARestThatFitsNowhereIsLostButTheEventsReportTheFullCount) {
    MPlayer& player = Player();
    Watch(world.Events().OnAddItem, "add");
    log.clear();
    Item rope(kRope, 40);  // five pocket-and-quick places of 5: 25 fit
    EXPECT_EQ(player.CalcAddItemOverflowCount(kRope, 40), 40 - 5 * 5);
    player.AddItem(rope, false);
    // 40 - 25 = 15 stay in the caller's item. The event below still says 40, so a listener cannot
    // learn from it how many really arrived.
    EXPECT_EQ(rope.Count, 15);
    EXPECT_EQ(player.GetItemCount(kRope, false), 25);
    EXPECT_EQ(log, (CallLog{"add 10002 40", "sfx ItemPickup"}));
}

TEST_F(MPlayerInventoryTest, AddItemReturnsTheLastSlotFilledAndNothingForAnUnknownId) {
    MPlayer& player = Player();
    Item wood(kWood, 15);
    // 15 wood make a stack of 10 in the first pocket place and one of 5 in the second; the second
    // is the last slot filled and is returned.
    EXPECT_EQ(player.AddItem(wood, false), player.PocketSlotList[1].get());
    Item more(kWood, 5);
    // The 5 more bring the second stack to exactly 10. A null return therefore does not mean
    // failure: it also stands for an add that needed no new slot. The item's remaining count tells
    // the two apart.
    EXPECT_EQ(player.AddItem(more, false), nullptr);  // only the stack grew

    Watch(world.Events().OnAddItem, "add");
    log.clear();
    Item unknown(77777, 1);
    EXPECT_EQ(player.AddItem(unknown, false), nullptr);
    EXPECT_TRUE(log.empty());
    // An id without a data row leaves the count untouched and raises no add event.
    EXPECT_EQ(unknown.Count, 1);
}

TEST_F(MPlayerInventoryTest, OverflowListIsANewListAndLeavesItsArgument) {
    MPlayer& player = Player();
    const std::vector<Item> asked = {Item(kWood, 12), Item(kRope, 1), Item(kWood, 3),
                                     Item(kPotion, 80)};
    // The entries are worked through as one sequence on shared room: 12 wood make 10 and 2, the
    // rope takes a third place, and the later 3 wood join the 2. The 80 potions then find two
    // places of 10, which leaves 60.
    const std::vector<Item> rest = player.CalcAddItemOverflowList(asked);
    // Wood and rope take three pocket places; the potions the quick list's free one and the
    // last pocket place.
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].Id, kPotion);
    EXPECT_EQ(rest[0].Count, 60);
    EXPECT_EQ(asked[0].Count, 12);
    EXPECT_EQ(asked.size(), 4u);
}

// "id x count" of every entry.
std::vector<std::string> ItemsText(const std::vector<Item>& rItems) {
    std::vector<std::string> out;
    for (const Item& item : rItems)
        out.push_back(tw::Format("{0}x{1}", item.Id, item.Count));
    return out;
}

// The room check against the add it stands for, over layouts of the quick list (3 places)
// and the pocket (4): what the check says overflows is exactly what the add leaves of each
// item, and when it says nothing does, every item arrives whole.
TEST_F(MPlayerInventoryTest, TheRoomCheckForeseesExactlyWhatTheAddLeaves) {
    using Slots = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        const char* name;
        Slots quick;
        Slots pocket;
        std::vector<Item> loot;
        // One text for each loot entry that leaves a rest, in loot order. Rests of the same id are
        // not summed up.
        std::vector<std::string> overflow;
        int32_t woodStackMax = 10;
    };
    // Helmets serve as filler: they occupy a place that neither wood, rope nor potions can share.
    const Slots fullPocket = {{kHelmet, 1}, {kHelmet, 1}, {kHelmet, 1}, {kHelmet, 1}};
    // Three of the traces, with wood stacking to 10 unless a case says otherwise. 14 wood: 10 go
    // to the free pocket place and 4 raise the quick stack from 6 to 10. 3 fish: 2 raise the quick
    // stack from 8 to 10 and 1 joins the pocket's 5, so three places stay free for 15 of the 16
    // rope. Two entries of 6 potions: the first opens a stack in the quick list, the second adds 4
    // to it and leaves 2.
    const Case cases[] = {
        // Wood goes to the pocket first and takes its one free place; the rope finds none.
        {"WoodTakesThePocketPlaceTheRopeNeeded",
         {{kHammer, 1}, {kHook, 1}, {kWood, 6}},
         {{kHelmet, 1}, {kHelmet, 1}, {kHelmet, 1}, {0, 0}},
         {Item(kWood, 4), Item(kRope, 2)},
         {"10002x2"},
         50},
        {"MaterialTopsUpAQuickStackOnceThePocketIsFull",
         {{kHammer, 1}, {kHook, 1}, {kWood, 6}},
         {{kHelmet, 1}, {kHelmet, 1}, {kHelmet, 1}, {0, 0}},
         {Item(kWood, 14)},
         {}},
        {"FoodFillsTheQuickListThenThePocket",
         {{kHammer, 1}, {kHook, 1}, {0, 0}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
         {Item(kFish, 25), Item(kWood, 30), Item(kRope, 6)},
         {"10001x10", "10002x6"}},
        {"ARestGoesOnToTheOtherListsStacks",
         {{kHammer, 1}, {kHook, 1}, {kFish, 8}},
         {{kFish, 5}, {0, 0}, {0, 0}, {0, 0}},
         {Item(kFish, 3), Item(kRope, 5), Item(kRope, 5), Item(kRope, 5), Item(kRope, 1)},
         {"10002x1"}},
        {"EquipmentGoesToThePocketFirst",
         {{kHammer, 1}, {kHook, 1}, {0, 0}},
         {{kWood, 10}, {kWood, 10}, {kWood, 10}, {0, 0}},
         {Item(kHelmet, 1), Item(kPotion, 1)},
         {}},
        {"EntriesOfOneIdEachLeaveTheirOwnRest",
         {{kHammer, 1}, {kHook, 1}, {0, 0}},
         fullPocket,
         {Item(kPotion, 6), Item(kRope, 1), Item(kPotion, 6)},
         {"10002x1", "20001x2"}},
        {"AnIdWithoutARowArrivesNowhere",
         {{kHammer, 1}, {kHook, 1}, {0, 0}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
         {Item(77777, 2), Item(kWood, 1)},
         {"77777x2"}},
        {"NoCountTakesNoRoom",
         {{kHammer, 1}, {kHook, 1}, {kWood, 10}},
         fullPocket,
         {Item(kWood, 0), Item(kRope, -2)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Set in every round, so the limit of 50 in the first case cannot carry over to the
        // others.
        world.Data().GetDataItemFromItemId(kWood)->StackMax = c.woodStackMax;
        MPlayer& player = Player();
        // The quick list already holds the starter items, so each place is cleared before it is
        // filled. ASSERT_TRUE inside this lambda leaves only the lambda; the test itself goes on
        // with the failure recorded.
        auto lay = [](ItemSlotList& rList, const Slots& rContent) {
            for (size_t i = 0; i < rContent.size(); ++i) {
                rList[i]->DoClear();
                // An id of 0 in the layout means that the place stays empty.
                if (rContent[i].first > 0) {
                    ASSERT_TRUE(rList[i]->Fill(rContent[i].first, rContent[i].second));
                }
            }
        };
        lay(player.QuickSlotList, c.quick);
        lay(player.PocketSlotList, c.pocket);
        const std::vector<std::string> quickBefore = Content(player.QuickSlotList);
        const std::vector<std::string> pocketBefore = Content(player.PocketSlotList);

        const std::vector<Item> overflow = player.CalcAddItemOverflowList(c.loot);
        EXPECT_EQ(ItemsText(overflow), c.overflow);
        // For a single entry the count overload must agree with the list overload, where an empty
        // list stands for 0.
        if (c.loot.size() == 1) {
            EXPECT_EQ(player.CalcAddItemOverflowCount(c.loot[0]),
                      overflow.empty() ? 0 : overflow[0].Count);
        }
        // The check changed no slot.
        EXPECT_EQ(Content(player.QuickSlotList), quickBefore);
        EXPECT_EQ(Content(player.PocketSlotList), pocketBefore);

        // Builds the count each id should have after the add: what was there, plus the positive
        // loot counts, minus the foreseen overflow. For the two potion entries that is 0 + 6 + 6 -
        // 2 = 10. The starting counts must be read before AddItem changes the slots.
        std::map<int32_t, int32_t> expected;
        for (const Item& item : c.loot)
            expected[item.Id] = player.GetItemCount(item.Id, false);
        // A copy, because AddItem counts the entries down in place and the original loot is still
        // needed for the sum below.
        std::vector<Item> added = c.loot;
        player.AddItem(added, false);
        std::vector<Item> left;
        // Entries of 0 or less are no rest: the rope of -2 in the last case must not show up here.
        for (const Item& item : added) {
            if (item.Count > 0)
                left.push_back(item);
        }
        EXPECT_EQ(ItemsText(left), ItemsText(overflow));
        for (const Item& item : c.loot)
            expected[item.Id] += std::max(0, item.Count);
        for (const Item& item : overflow)
            expected[item.Id] -= item.Count;
        for (const auto& [id, count] : expected) {
            // Ids without a data row are left out of the count comparison; for them the leftover
            // text above is the check.
            if (world.Data().GetDataItemFromItemId(id) != nullptr) {
                EXPECT_EQ(player.GetItemCount(id, false), count) << id;
            }
        }
    }
}

TEST_F(MPlayerInventoryTest, RemoveItemMergesTakesFromQuickThenPocketAndAnnouncesOncePerId) {
    MPlayer& player = Player();
    player.QuickSlotList[2]->Fill(kWood, 1);
    player.PocketSlotList[0]->Fill(kWood, 10);
    Watch(world.Events().OnRemoveItem, "remove");
    log.clear();

    // The two wood entries are merged to 5. The quick stack gives its 1 and is emptied, the pocket
    // gives the other 4 and keeps 6, and a single event carries the total as a negative count.
    EXPECT_TRUE(player.RemoveItem({Item(kWood, 2), Item(kWood, 3)}, false));
    EXPECT_TRUE(player.QuickSlotList[2]->IsEmpty());
    EXPECT_EQ(player.PocketSlotList[0]->Count, 6);
    EXPECT_EQ(log, (CallLog{"remove 10001 -5"}));

    // Missing items: nothing is removed and nothing is announced.
    log.clear();
    // There is enough wood but no rope. The whole request is checked before anything is taken, so
    // the wood stays as well.
    EXPECT_FALSE(player.RemoveItem({Item(kWood, 2), Item(kRope, 1)}, false));
    EXPECT_EQ(player.PocketSlotList[0]->Count, 6);
    EXPECT_TRUE(log.empty());
}

TEST_F(MPlayerInventoryTest, RemoveItemReachesTheEquipmentOnlyWhenAsked) {
    MPlayer& player = Player();
    player.EquipSlotList[0]->Fill(kHelmet, 1);
    // The flag decides whether worn equipment counts. With false, the helmet in the equipment list
    // is invisible to the check and to the removal; with true, both the count and the removal
    // reach it.
    EXPECT_FALSE(player.IsContainCount({Item(kHelmet, 1)}, false));
    EXPECT_FALSE(player.RemoveItem({Item(kHelmet, 1)}, false));
    EXPECT_EQ(player.GetItemCount(kHelmet, true), 1);
    EXPECT_TRUE(player.RemoveItem({Item(kHelmet, 1)}, true));
    EXPECT_TRUE(player.EquipSlotList[0]->IsEmpty());
}

TEST_F(MPlayerInventoryTest, BreakingUpAQuickCraftedPieceGivesItsRecipeBackWithoutStatistics) {
    MPlayer& player = Player();
    player.PocketSlotList[1]->Fill(kPiece, 1);
    Watch(world.Events().OnStatAddItem, "stat");
    Watch(world.Events().OnAddItem, "add");
    log.clear();

    EXPECT_TRUE(player.BreakUpCraftItem(player.PocketSlotList[1].get()));
    // The piece's slot is gone from the list and both parts of the refund sit at the front: 4 wood
    // first, then 2 rope. The list still has four places.
    EXPECT_EQ(Content(player.PocketSlotList),
              (std::vector<std::string>{"10001x4", "10002x2", "-", "-"}));
    // Each part is announced with its own add and sound. No "stat" entry appears although that
    // event is watched, so a refund does not count as collected items.
    EXPECT_EQ(log, (CallLog{"add 10001 4", "sfx ItemPickup", "add 10002 2", "sfx ItemPickup"}));
    // The last place must be a proper pocket slot too, not one left without a type after the list
    // closed up.
    EXPECT_EQ(player.PocketSlotList[3]->SlotType, EItemSlotType::Pocket);
    // Every slot's index is its place in the closed-up list.
    for (size_t i = 0; i < player.PocketSlotList.size(); ++i)
        EXPECT_EQ(player.PocketSlotList[i]->SlotIndex, static_cast<int32_t>(i));

    // Only pocket slots of the player are broken up.
    EXPECT_FALSE(player.BreakUpCraftItem(nullptr));
    EXPECT_FALSE(player.BreakUpCraftItem(player.QuickSlotList[0].get()));
    // A slot that belongs to none of the player's lists; it is refused just like null and a quick
    // slot.
    ItemSlot stranger;
    EXPECT_FALSE(player.BreakUpCraftItem(&stranger));
}

TEST_F(MPlayerInventoryTest, BreakingUpIsRefusedWhenTheRefundWouldNotFitInThePiecesPlace) {
    MPlayer& player = Player();
    // Closes the last free quick place. With the pocket full as well, the piece's own place is the
    // only room the refund could get.
    player.QuickSlotList[2]->Fill(kPotion, 10);
    for (int i = 0; i < 4; ++i)
        player.PocketSlotList[static_cast<size_t>(i)]->Fill(kHelmet, 1);
    // Replaces the helmet the loop has just put there.
    player.PocketSlotList[2]->Fill(kPiece, 1);
    Watch(world.Events().OnTips, "tip");
    log.clear();

    // Wood and rope need two places; only the piece's own comes free.
    EXPECT_FALSE(player.BreakUpCraftItem(player.PocketSlotList[2].get()));
    EXPECT_EQ(log, (CallLog{"tip 背包空间不足!!!"}));
    // A refusal must leave the piece where it was; only the tip is shown.
    EXPECT_EQ(player.PocketSlotList[2]->ItemId, kPiece);

    // With one more place free the refund fits, and it all arrives.
    player.PocketSlotList[0]->DoClear();
    EXPECT_TRUE(player.BreakUpCraftItem(player.PocketSlotList[2].get()));
    EXPECT_EQ(player.GetItemCount(kWood, false), 4);
    EXPECT_EQ(player.GetItemCount(kRope, false), 2);
    EXPECT_EQ(player.PocketSlotList.size(), 4u);
}

TEST_F(MPlayerInventoryTest, BreakingUpIsRefusedWhenTheRefundWouldNotAllLandInTheAddsOrder) {
    // With the usual limit of 10 the quick stack of 6 could also just take 4 wood. The limit of 50
    // leaves plenty of space there, which makes the order of places the only reason for the
    // refusal.
    world.Data().GetDataItemFromItemId(kWood)->StackMax = 50;
    MPlayer& player = Player();
    player.QuickSlotList[2]->Fill(kWood, 6);
    for (size_t i = 0; i < 4; ++i)
        player.PocketSlotList[i]->Fill(i == 1 ? kPiece : kHelmet, 1);
    Watch(world.Events().OnTips, "tip");
    log.clear();

    // The wood of the refund would take the piece's place in the pocket, leaving the rope
    // no room, although the quick list's wood stack could have held the wood.
    EXPECT_FALSE(player.BreakUpCraftItem(player.PocketSlotList[1].get()));
    EXPECT_EQ(log, (CallLog{"tip 背包空间不足!!!"}));
    EXPECT_EQ(player.PocketSlotList[1]->ItemId, kPiece);
    EXPECT_EQ(player.GetItemCount(kWood, false), 6);
}

TEST_F(MPlayerInventoryTest, SplitMovesAtMostTheStackIntoAnEmptyPocketSlot) {
    struct Case {
        int32_t num;
        std::vector<std::string> pocket;
    };
    // The source is a stack of 3 wood. Taking 2 leaves 1 and makes a stack of 2 beside it. An
    // amount of 7 counts as 3, and the pocket still shows one stack of 3. Amounts of 0 and -1
    // change nothing.
    const Case cases[] = {
        {2, {"10001x1", "10001x2", "-", "-"}},
        {7, {"10001x3", "-", "-", "-"}},  // clamped to the stack: nothing is made
        {0, {"10001x3", "-", "-", "-"}},
        {-1, {"10001x3", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        Restart();
        MPlayer& player = Player();
        player.PocketSlotList[0]->Fill(kWood, 3);
        // Drops what was logged during the start, so the error count below speaks of the split
        // alone.
        capture.Clear();
        player.DoSplitItem(player.PocketSlotList[0].get(), c.num);
        EXPECT_EQ(Content(player.PocketSlotList), c.pocket);
        EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
    }
}

TEST_F(MPlayerInventoryTest, AWholeSplitTakesTheDynamicDataAlongAndAPartSplitLeavesIt) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t count;
        int32_t num;
        std::vector<std::string> pocket;
        bool sourceKeeps;  // else the new stack has the data
    };
    // The first pocket place is taken by 1 wood and the source sits in the third, so the second is
    // the first empty one. A whole ring moves there and empties its old place, also when 5 are
    // asked of a stack of 1. In the part split, 2 of 3 wood move to the second place instead of
    // joining the single wood in the first.
    const Case cases[] = {
        {"Whole", kRing, 1, 1, {"10001x1", "50003x1", "-", "-"}, false},
        {"WholeByAnAmountOverTheStack", kRing, 1, 5, {"10001x1", "50003x1", "-", "-"}, false},
        {"Part", kWood, 3, 2, {"10001x1", "10001x2", "10001x1", "-"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MPlayer& player = Player();
        player.PocketSlotList[0]->Fill(kWood, 1);
        ItemSlot& source = *player.PocketSlotList[2];
        source.Fill(c.id, c.count);
        source.DyData = std::make_shared<ItemDynamicData>();
        source.DyData->Lv = 9;
        // A second owner keeps the data alive and lets the checks below compare pointers: the very
        // same object must stay or move, not a copy of it.
        const std::shared_ptr<ItemDynamicData> data = source.DyData;

        player.DoSplitItem(&source, c.num);
        EXPECT_EQ(Content(player.PocketSlotList), c.pocket);
        EXPECT_EQ(source.DyData, c.sourceKeeps ? data : nullptr);
        // The other half of the rule: exactly one of the two stacks has the data afterwards, so a
        // part split makes a new stack without any.
        EXPECT_EQ(player.PocketSlotList[1]->DyData, c.sourceKeeps ? nullptr : data);
    }
}

TEST_F(MPlayerInventoryTest, SplitNeedsAnEmptyPocketSlot) {
    MPlayer& player = Player();
    // Only the pocket is filled. The third quick place is still free, and the split must not fall
    // back on it.
    for (int i = 0; i < 4; ++i)
        player.PocketSlotList[static_cast<size_t>(i)]->Fill(kWood, 3);
    player.DoSplitItem(player.PocketSlotList[0].get(), 1);
    EXPECT_EQ(player.GetItemCount(kWood, false), 12);
    // The total of 12 alone could hide wood moved to the quick list; the unchanged source count
    // rules that out.
    EXPECT_EQ(player.PocketSlotList[0]->Count, 3);
}

TEST_F(MPlayerInventoryTest, ChoosingAHeldItemSwitchesTheOldOneOutAndTheNewOneIn) {
    MPlayer& player = Player();
    ItemSlot& hammer = *player.QuickSlotList[0];
    ItemSlot& hook = *player.QuickSlotList[1];
    // The name is taken and captured by value because the delegate stays on the slot after this
    // lambda has returned.
    auto watchSlot = [this](ItemSlot& rSlot, std::string rName) {
        rSlot.OnSlotChanged += Skerrow::Delegate<void(ItemSlot*)>(
            [this, rName](ItemSlot*) { log.push_back("changed " + rName); });
    };
    watchSlot(hammer, "hammer");
    watchSlot(hook, "hook");
    Watch(world.Events().OnHoldItemChanged, "hold");
    Watch(world.Events().OnPlayerPropertiesChanged, "properties");

    struct Step {
        ItemSlot* slot;
        CallLog expected;
    };
    // The steps build on one another, so there is no Restart() between them. A switch runs in a
    // fixed order: the old item leaves, the new one enters, the new slot reports its change before
    // the old one, and then properties, hand and sound follow. Choosing the held slot again goes
    // the same way with one slot in both roles, hence two "changed hook" entries.
    const Step steps[] = {
        {&hammer,
         {"enter 30001", "changed hammer", "properties", "hold slot", "sfx ItemHoldChanged"}},
        {&hook,
         {"leave 30001", "enter 30002", "changed hook", "changed hammer", "properties", "hold slot",
          "sfx ItemHoldChanged"}},
        // The held slot again: out and in.
        {&hook,
         {"leave 30002", "enter 30002", "changed hook", "changed hook", "properties", "hold slot",
          "sfx ItemHoldChanged"}},
    };
    for (const Step& step : steps) {
        log.clear();
        player.DoSelectItem(step.slot);
        EXPECT_EQ(log, step.expected);
        EXPECT_EQ(player.HoldSlot.get(), step.slot);
    }

    log.clear();
    player.DoClearHoldItem();
    // Clearing the hand has no new item to enter and plays no sound. A second clear with an empty
    // hand stays silent.
    EXPECT_EQ(log, (CallLog{"leave 30002", "changed hook", "properties", "hold none"}));
    EXPECT_EQ(player.HoldSlot, nullptr);
    log.clear();
    player.DoClearHoldItem();
    EXPECT_TRUE(log.empty());
}

TEST_F(MPlayerInventoryTest, TheHeldSlotEmptyingClearsTheHandBeforeTheSlotEmpties) {
    MPlayer& player = Player();
    ItemSlot& hammer = *player.QuickSlotList[0];
    player.DoSelectQuickItem(0);
    ASSERT_EQ(player.HoldSlot.get(), &hammer);
    // Records what the slot looks like at the moment of the call, which is how the test tells
    // whether the hand was cleared before or after the slot emptied.
    hammer.OnSlotChanged += Skerrow::Delegate<void(ItemSlot*)>([this](ItemSlot* rSlot) {
        log.push_back(rSlot->IsEmpty() ? "changed empty" : "changed full");
    });
    Watch(world.Events().OnHoldItemChanged, "hold");
    log.clear();

    hammer.AddCount(-1);
    // The first change is reported while the slot still has its item: it comes from letting go of
    // the hand. Only after "hold none" does the slot report itself empty. Reversing this would let
    // the leaving item look at an empty slot.
    EXPECT_EQ(log, (CallLog{"leave 30001", "changed full", "hold none", "changed empty"}));
    EXPECT_EQ(player.HoldSlot, nullptr);
    // No longer listened to: a new stack there empties without touching the hand.
    log.clear();
    hammer.Fill(kHook, 1);
    // Here "changed full" comes from the Fill() above and "changed empty" from this call. No
    // "leave" or "hold none" may appear between them.
    hammer.AddCount(-1);
    EXPECT_EQ(log, (CallLog{"changed full", "changed empty"}));
}

TEST_F(MPlayerInventoryTest, ChoosingAUsableItemUsesItAndKeepsTheHeldItem) {
    MPlayer& player = Player();
    player.DoSelectQuickItem(0);
    player.QuickSlotList[2]->Fill(kFish, 3);
    player.DoSelectQuickItem(2);
    // Choosing the fish eats one of the three at once instead of taking it in the hand, and the
    // hammer stays held.
    EXPECT_EQ(player.QuickSlotList[2]->Count, 2);
    EXPECT_EQ(player.EatFoodList.size(), 1u);
    EXPECT_EQ(player.HoldSlot.get(), player.QuickSlotList[0].get());

    // Nothing for an empty slot, a slot without behaviour or an index out of range.
    player.DoSelectQuickItem(7);
    player.DoSelectQuickItem(-1);
    player.PocketSlotList[0]->Fill(kWood, 1);
    player.DoSelectItem(player.PocketSlotList[0].get());
    player.DoSelectItem(player.PocketSlotList[1].get());
    EXPECT_EQ(player.HoldSlot.get(), player.QuickSlotList[0].get());

    player.PocketSlotList[1]->Fill(kBerry, 2);
    // DoUseItem works on a pocket slot directly, with no need for the item to be in the quick
    // list.
    player.DoUseItem(player.PocketSlotList[1].get());
    EXPECT_EQ(player.PocketSlotList[1]->Count, 1);
    EXPECT_EQ(player.EatFoodList.size(), 2u);
}

TEST_F(MPlayerInventoryTest, TheHeldItemMeetsATargetsRequiredTools) {
    MPlayer& player = Player();
    // No required tool means that even an empty hand will do.
    EXPECT_TRUE(player.IsValidHoldItem({}));
    EXPECT_FALSE(player.IsValidHoldItem({kHammer}));
    player.DoSelectQuickItem(0);
    // The list names alternatives: one match is enough, so the hammer passes although the hook is
    // asked for too.
    EXPECT_TRUE(player.IsValidHoldItem({kHook, kHammer}));
    EXPECT_FALSE(player.IsValidHoldItem({kHook}));
}

TEST_F(MPlayerInventoryTest, DiscardingAsksTheDialogAndItsOkDiscards) {
    MPlayer& player = Player();
    player.PocketSlotList[0]->Fill(kWood, 5);
    UIItemSplitData* shown = nullptr;
    world.Events().OnItemSplitUI += Skerrow::Delegate<void(UIItemSplitData*)>(
        [&shown](UIItemSplitData* rRequest) { shown = rRequest; });
    // Asking only raises the dialog request; the stack shrinks when the dialog's answer comes back
    // through BroadcastOk().
    MPlayerUtility::DiscardItem(player.PocketSlotList[0].get());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsDiscard);
    EXPECT_EQ(shown->Slot, player.PocketSlotList[0].get());
    shown->BroadcastOk(2);
    // 5 - 2 = 3: the amount given to the dialog is what leaves the slot named in the request.
    EXPECT_EQ(player.PocketSlotList[0]->Count, 3);

    // Nothing for no amount.
    player.DoDiscardItem(player.PocketSlotList[0].get(), 0);
    EXPECT_EQ(player.PocketSlotList[0]->Count, 3);
}

TEST_F(MPlayerInventoryTest, WeightFollowsTheSlotsAndIsAnnouncedWhenItChanges) {
    MPlayer& player = Player();
    Watch(world.Events().OnPlayerWeightChanged, "weight");
    log.clear();
    Item wood(kWood, 4);
    player.AddItem(wood, false);
    // 4 wood add 2, or 0.5 each, to the starter items' 3. The weight is announced before the
    // pick-up sound.
    EXPECT_FLOAT_EQ(player.Weight, 3.0f + 2.0f);
    EXPECT_EQ(log, (CallLog{"weight", "sfx ItemPickup"}));
    log.clear();
    // A refresh that arrives at the same weight is not announced, so calling it more often than
    // needed does not disturb listeners.
    player.RefreshPlayerWeight();
    EXPECT_TRUE(log.empty());
    // Without a registered player the pack is never too heavy.
    EXPECT_FALSE(player.IsFullWeight());
}

TEST_F(MPlayerInventoryTest, TheBuildingPieceOfQuickCraftingWinsWhileSet) {
    MPlayer& player = Player();
    EXPECT_EQ(player.CurrentBuildingItem(), 40001);
    // The setter writes the lasting choice, SelectBuildingItem; the quick-crafting piece is a
    // separate field that takes precedence when the current piece is read.
    player.SetCurrentBuildingItem(40007);
    EXPECT_EQ(player.SelectBuildingItem, 40007);
    player.QuickBuildingItem = 40009;
    EXPECT_EQ(player.CurrentBuildingItem(), 40009);
}

TEST_F(MPlayerInventoryTest, TheDebugCommandGeneratesEquipmentWithStatistics) {
    MPlayer& player = Player();
    Watch(world.Events().OnStatAddItem, "stat");
    log.clear();
    auto& list = Debugger::Instance()->DebugList;
    // Searches from the back because the debug list belongs to a shared instance and may still
    // have entries of the same name from earlier players. The entry added last is the one used.
    auto it = std::find_if(list.rbegin(), list.rend(),
                           [](const DebugItem& rItem) { return rItem.Name == "生成道具"; });
    ASSERT_NE(it, list.rend());
    EXPECT_TRUE(it->AllowArg1);
    // The argument arrives as text, so the id is turned into a string first.
    it->DoAction(std::to_string(kHelmet));
    EXPECT_EQ(player.GetItemCount(kHelmet, false), 1);
    // Unlike a refund, a generated item does raise the "stat" event. The add event is not watched
    // here, so its absence from the log says nothing.
    EXPECT_EQ(log, (CallLog{"stat 50001 1", "sfx ItemPickup"}));
}

class MPlayerExpTest : public PlayerTest {
  protected:
    void AddRows() override {
        // The base rows come first; the level rows are added to them, not put in their place.
        PlayerTest::AddRows();
        for (int32_t level : {1, 2, 3}) {
            DataPlayerLevel row;
            row.Level = level;
            // Level 1 needs 100 experience, levels 2 and 3 need 240 each. There is no row for a
            // level 4, which makes 3 the last level.
            row.NextLevelExp = level == 1 ? 100 : 240;
            row.PerkNum = 2;
            world.Data().PlayerLevelTable.push_back(row);
        }
    }
};

TEST_F(MPlayerExpTest, ExperienceRaisesTheLevelByOneAndCarriesTheSurplus) {
    MPlayer& player = Player();
    player.RefreshPLData();
    Watch(world.Events().OnPlayerExpChanged, "exp");
    Watch(world.Events().OnPlayerLevelChanged, "level");
    log.clear();

    // 90 stays below 100 and only raises "exp". The next 30 make 120: level 2 is reached, 120 -
    // 100 = 20 carry over and the row's 2 perk points are added.
    player.AddExp(90);
    player.AddExp(30);
    EXPECT_EQ(player.PlayerLevel(), 2);
    EXPECT_EQ(player.PlayerExp(), 20);
    EXPECT_EQ(player.PlayerPerk(), 2);
    // The first "exp" belongs to the 90. The level-up plays its sound first, then reports the
    // experience and last the new level.
    EXPECT_EQ(log, (CallLog{"exp", "sfx LevelUp", "exp", "level 2"}));

    player.AddExp(500);  // one level at a time
    EXPECT_EQ(player.PlayerLevel(), 3);
    // 20 + 500 - 240 = 280. That is again above 240, yet the level stays at 3 and the surplus is
    // kept rather than cut off.
    EXPECT_EQ(player.PlayerExp(), 280);
    player.AddExp(0);  // the last level of the table takes no experience
    EXPECT_EQ(player.PlayerLevel(), 3);
    EXPECT_EQ(player.PlayerExp(), 280);
    EXPECT_FALSE(player.CanLevelUp());
}

}  // namespace
}  // namespace Game::Tidewend
