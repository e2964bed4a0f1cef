/*
 * Checks how tasks are opened, listed, claimed and saved by the player module. Events raised on
 * the hub change the statistics, a refresh turns those into completed groups, a sorted list and a
 * focus task, and a claim pays the reward for a listed task. Tests call the refresh directly when
 * only its result matters, and pump frames when the delay itself is under test. A separate fixture
 * rewrites a single row to check the progress and required count of each task kind, and another
 * checks the sort order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/player/StoreMapItemStatExtension.h"
#include "tests/game/player/ProgressTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// The same number is used as a perk id below; kills and perks are counted apart, so the two do not
// mix.
constexpr int32_t kCrab = 7;

// Groups 1 (the sequence group), 2 and 3 (which needs group 2), and 0, the group that
// counts as completed from the first start. Table order: 20 10 21 30 11 12 40 5.
class MPlayerTaskTest : public ProgressTest {
  protected:
    // Row order matters as much as the ids: open tasks are listed only as far down the table as
    // the focus, so moving a row changes the expected lists.
    void AddRows() override {
        ProgressTest::AddRows();
        AddLevelRow(1, 100, 1);
        AddPerkRow(7, "Atk", 5, 1);
        AddTaskRow(20, 2, 0, ETaskType::FloatingRecv, kWood, 1);
        AddTaskRow(10, 1, 0, ETaskType::ItemRecv, kWood, 5);
        AddTaskRow(21, 2, 0, ETaskType::Felling, kWood, 1);
        AddTaskRow(30, 3, 2, ETaskType::Mining, kWood, 1);
        AddTaskRow(11, 1, 0, ETaskType::UseItem, kPotion, 1);
        AddTaskRow(12, 1, 0, ETaskType::EatFood, kFish, 1);
        AddTaskRow(40, 4, 0, ETaskType::BuildingShip, 1);
        AddTaskRow(5, 0, 0, ETaskType::ItemRecv, -1, 1);
        // Every task pays two ropes, so a count of 2 after a claim means one payment and 4 would
        // mean two.
        for (DataTask& task : world.Data().TaskTable) {
            task.ItemId = kRope;
            task.Count = 2;
        }
    }

    // The group settings must stand before a test first calls Player(), because the first start
    // already completes the default group and builds the list.
    void SetUp() override {
        ProgressTest::SetUp();
        GameSetting& setting = world.Setting();
        setting.TaskDefaultUnlockGroup = 0;
        setting.TaskSequenceGroup = 1;
        setting.TaskUpdateDelay = 0.5f;
    }

    // Looking up a state also creates it when the task has none, so calling this for an unlisted
    // task changes the state list.
    TaskState& State(int32_t nTaskId) { return *Player().RecvTaskStateFromId(nTaskId); }
    int32_t Focus() { return Player().TaskFocus ? Player().TaskFocus->Id : 0; }
};

// Going down the table, 20 is open and 10 is the first open task of group 1, so the focus stops
// the list there and 21 is left out. The list is sorted by id, while the states keep table order.
TEST_F(MPlayerTaskTest, TheFirstStartListsTheOpenTasksUpToTheFirstOfTheSequenceGroup) {
    MPlayer& player = Player();
    EXPECT_EQ(player.TaskCompletedGroup, (std::vector<int32_t>{0}));
    EXPECT_EQ(Listed(), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(Focus(), 10);
    EXPECT_FALSE(player.TaskCanRecv);
    // A state exists from the first refresh in which its task is open.
    ASSERT_EQ(player.TaskStateList.size(), 2u);
    EXPECT_EQ(player.TaskStateList[0]->Id, 20);
    EXPECT_EQ(player.TaskStateList[1]->Id, 10);
    EXPECT_EQ(player.TaskFocus->Desc(), "任务10 (0/5)");
}

TEST_F(MPlayerTaskTest, ThreePassesListClaimsCompleteGroupsAndMoveTheFocus) {
    MPlayer& player = Player();
    GameEvent& events = world.Events();

    // The five wood complete task 10, which moves the focus down the table to 11. That lets 21
    // into the list; 30 stays out because group 2 is not complete yet.
    events.BroadcastStatAddItem(kWood, 5);
    player.RefreshTaskCurrentList();
    // The claimable task moves ahead; the focus is the next open task of group 1; group 0's
    // task is complete but has no state, so it is not listed.
    EXPECT_EQ(Listed(), (std::vector<int32_t>{10, 11, 20, 21}));
    EXPECT_EQ(Focus(), 11);
    EXPECT_TRUE(player.TaskCanRecv);

    // A claimed task leaves the list at the next refresh, and no other task is claimable, so the
    // flag falls back to false.
    player.DoTaskRecv(&State(10));
    player.RefreshTaskCurrentList();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{11, 20, 21}));
    EXPECT_FALSE(player.TaskCanRecv);

    // Completing group 2 without claiming opens task 30 while 20 and 21 stay listed; task
    // 12 and task 40 come after the focus and are not listed.
    events.BroadcastStatFloatingRecv(kWood, 1);
    events.BroadcastStatFelling(kWood);
    // Group completion is worked out before the list is built, so 30 opens in the same refresh
    // that completes group 2. The finished 20 and 21 sort ahead of the open 11 and 30.
    player.RefreshTaskCurrentList();
    EXPECT_EQ(player.TaskCompletedGroup, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(Listed(), (std::vector<int32_t>{20, 21, 11, 30}));
    EXPECT_EQ(Focus(), 11);

    // A completed group stays completed.
    player.DoTaskRecv(&State(20));
    // With 20 and 21 claimed, the potion completes 11 and the mining completes 30. Both wait for
    // their claims ahead of 12, the last open task of group 1, which becomes the focus and keeps
    // that group out of the completed ones.
    player.DoTaskRecv(&State(21));
    events.BroadcastStatUseItem(kPotion);
    events.BroadcastStatMining(kWood);
    player.RefreshTaskCurrentList();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{11, 30, 12}));
    EXPECT_EQ(Focus(), 12);
    EXPECT_EQ(player.TaskCompletedGroup, (std::vector<int32_t>{0, 2, 3}));
}

TEST_F(MPlayerTaskTest, ADefaultGroupTaskIsNeverOpenButIsListedOnceCompleteWithAState) {
    MPlayer& player = Player();
    // Task 5 counts items of any id, so one rope completes it. It still has no state, and a
    // complete task without one is passed over.
    world.Events().BroadcastStatAddItem(kRope, 1);
    player.RefreshTaskCurrentList();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{10, 20}));
    // Making the state is enough to get the task listed. Its row is the last in the table, beyond
    // the focus, so a claimable task is not held back by the focus as open ones are.
    player.RecvTaskStateFromId(5);
    player.RefreshTaskCurrentList();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{5, 10, 20}));
    EXPECT_TRUE(player.TaskCanRecv);
}

TEST_F(MPlayerTaskTest, StatisticsChangesRefreshTheListOnceAfterTheDelay) {
    MPlayer& player = Player();
    int refreshes = 0;
    // The subscription comes after Player(), so the refresh made by the first start is not
    // counted.
    world.Events().OnUpdateTaskCurrentList.Subscribe(
        Skerrow::Delegate<void()>([&refreshes] { ++refreshes; }));
    // Both changes fall into one delay and share one refresh. Their sum, 2 + 3 = 5, is what task
    // 10 requires. The frame lengths are exact binary fractions, so the 0.5 s limit is met without
    // rounding.
    world.Events().BroadcastStatAddItem(kWood, 2);
    world.Events().BroadcastStatAddItem(kWood, 3);
    Frame(0.25);
    EXPECT_EQ(refreshes, 0);
    Frame(0.25);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{10, 11, 20, 21}));
    Frame(0.25);
    EXPECT_EQ(refreshes, 1);
    // A change 0.25 s after the refresh waits for the rest of the delay.
    world.Events().BroadcastStatFelling(kWood);
    // The refresh came at 0.5 s and the felling at 0.75 s, so the next refresh is due at 1.0 s. At
    // 0.875 s it must not have run yet.
    Frame(0.125);
    EXPECT_EQ(refreshes, 1);
    Frame(0.125);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(player.TaskFocus->Desc(), "任务11 (0/1)");
}

TEST_F(MPlayerTaskTest, AClaimPaysWithoutStatisticsAndTheListFollowsAfterTheDelay) {
    MPlayer& player = Player();
    world.Events().BroadcastStatAddItem(kWood, 5);
    player.RefreshTaskCurrentList();
    // Watching the statistics event as well as the add event makes the exact log comparison prove
    // that the reward raised no statistics line.
    Watch(world.Events().OnStatAddItem, "stat");
    Watch(world.Events().OnAddItem, "add");
    WatchTips();
    log.clear();

    player.DoTaskRecv(&State(10));
    EXPECT_EQ(log, (CallLog{"add 10002 2", "sfx ItemPickup"}));
    EXPECT_TRUE(State(10).RecvReward);
    EXPECT_EQ(player.GetItemCount(kRope, false), 2);
    // If rewards counted as received items, a claim could by itself advance tasks that ask for
    // receiving items.
    EXPECT_EQ(player.TaskStatData->GetItemRecvNum(kRope), 0);
    // Still listed until the refresh that the claim asked for.
    EXPECT_EQ(Listed(), (std::vector<int32_t>{10, 11, 20, 21}));
    Frame(0.5);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{11, 20, 21}));

    struct Case {
        int32_t task;
        const char* tip;
    };
    // Claimed (and no longer listed), open, not listed.
    player.RefreshTaskCurrentList();
    // Only an open, listed task earns a message. Tasks outside the list are ignored silently, even
    // though State() has just created a state for 12.
    const Case cases[] = {{10, nullptr}, {11, "tip 任务还未完成不能领取奖励!"}, {12, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        log.clear();
        player.DoTaskRecv(&State(c.task));
        EXPECT_EQ(log, c.tip ? CallLog{c.tip} : CallLog{});
        EXPECT_EQ(player.GetItemCount(kRope, false), 2);
    }
    // A null state is accepted and nothing happens; the call passes by returning.
    player.DoTaskRecv(nullptr);
}

TEST_F(MPlayerTaskTest, AClaimedTaskStillListedIsNotPaidTwice) {
    MPlayer& player = Player();
    world.Events().BroadcastStatAddItem(kWood, 5);
    player.RefreshTaskCurrentList();
    // No refresh runs between the two claims, so task 10 is still in the list and only its
    // RecvReward flag stops a second payment.
    player.DoTaskRecv(&State(10));
    WatchTips();
    log.clear();
    player.DoTaskRecv(&State(10));
    EXPECT_EQ(log, (CallLog{"tip 任务已经领取过奖励，不能重复领取!"}));
    EXPECT_EQ(player.GetItemCount(kRope, false), 2);
}

TEST_F(MPlayerTaskTest, ARewardThatDoesNotFitIsRefusedAndTheTaskStaysClaimable) {
    MPlayer& player = Player();
    // Fifty wood fill the bag exactly: four pocket slots and the one free quick slot take 10 each.
    // AddItem lowers the count by what it stores, so 0 left over proves that no slot is free for
    // the ropes.
    Item wood(kWood, 50);
    player.AddItem(wood, false);
    ASSERT_EQ(wood.Count, 0);
    player.RefreshTaskCurrentList();
    WatchTips();
    log.clear();
    player.DoTaskRecv(&State(10));
    EXPECT_EQ(log, (CallLog{"tip 背包空间不足!!!"}));
    EXPECT_FALSE(State(10).RecvReward);
    EXPECT_EQ(player.GetItemCount(kRope, false), 0);
    // A refused claim must not use up the task: after the delay it is still first in the list and
    // still claimable.
    Frame(0.5);
    EXPECT_EQ(Listed().front(), 10);
    EXPECT_TRUE(player.TaskCanRecv);

    // With room again the same claim goes through.
    player.RemoveItem({Item(kWood, 10)}, false);
    // Taking away ten wood frees one slot, and two ropes fit in it because they stack to 5.
    player.DoTaskRecv(&State(10));
    EXPECT_TRUE(State(10).RecvReward);
    EXPECT_EQ(player.GetItemCount(kRope, false), 2);
}

TEST_F(MPlayerTaskTest, ARewardWithoutAnItemIsClaimedAsUsual) {
    // Item id 0 marks a task without an item reward. The bag is filled as in the test above, so
    // the claim can only pass if no room is asked for.
    for (DataTask& task : world.Data().TaskTable)
        task.ItemId = 0;
    MPlayer& player = Player();
    Item wood(kWood, 50);
    player.AddItem(wood, false);
    player.RefreshTaskCurrentList();
    player.DoTaskRecv(&State(10));
    EXPECT_TRUE(State(10).RecvReward);
}

TEST_F(MPlayerTaskTest, AStateWhoseRowIsGoneIsKeptButNeverShown) {
    // The store is filled before the first Player() call, so the module restores this text instead
    // of starting without a save. Task 10 has a row and 777 has none.
    tw::PlayerPrefs::SetString("MPlayer_Prefs",
                               R"({"TaskStateList":[{"Id":777,"RecvReward":false},)"
                               R"({"Id":10,"RecvReward":false}]})");
    Player();
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Warning,
                                 "MPlayer: 任务[Id:777]未配置，存档中的任务状态保留但不显示"));
    TaskState& gone = State(777);
    EXPECT_EQ(gone.Data(), nullptr);
    EXPECT_EQ(gone.GetTaskStatNum(), 0);
    EXPECT_EQ(gone.GetTaskReqNum(), 0);
    // With no row, progress and requirement are both 0, and comparing them alone would make the
    // task complete. The missing row has to be tested first, or the task would look claimable.
    EXPECT_FALSE(gone.IsCompleted());
    EXPECT_EQ(gone.Desc(), "");
    EXPECT_EQ(Listed(), (std::vector<int32_t>{10, 20}));
    // The first write of the new module replaces the hand-made text, so finding 777 afterwards
    // proves that the state was carried over.
    Frame(1.0);
    EXPECT_NE(tw::PlayerPrefs::GetString("MPlayer_Prefs", "").find("777"), std::string::npos);
}

// One task of each kind; each case raises its events on a fresh module.
class MPlayerTaskKindTest : public ProgressTest {
  protected:
    void AddRows() override {
        ProgressTest::AddRows();
        AddLevelRow(1, 100, 1);
        // The last argument is the price in perk points. At 0 the perk can be unlocked by a module
        // that has been given no points.
        AddPerkRow(7, "Atk", 5, 0);
        // Each case rewrites this row in place.
        AddTaskRow(100, 9, 0, ETaskType::BuildingShip, 1);
    }
};

TEST_F(MPlayerTaskKindTest, EveryKindReadsItsProgressAndRequiredCount) {
    // One row of the table below: the parameters written into the task, the events to raise, and
    // the two numbers expected afterwards.
    struct Case {
        ETaskType type;
        int32_t p0;
        int32_t p1;
        // Runs after P0 and P1 are written, for the kinds that read further parameters of the row.
        std::function<void(DataTask&)> params;
        std::function<void(MPlayer&, GameEvent&)> act;
        int32_t progress;
        int32_t required;
    };
    IslandGeneratorSetting island;
    // Builds an action that lands on an island of the given type. The type is copied into the
    // inner function because that runs after this call has ended; the island is shared by
    // reference and must outlive the cases. It returns to Grassland each time so that one case
    // does not affect the next.
    auto land = [&island](EIslandType eType) {
        return [&island, eType](MPlayer&, GameEvent& e) {
            island.IslandType = eType;
            e.BroadcastStatLandingIsland(&island);
            island.IslandType = EIslandType::Grassland;
        };
    };
    auto none = [](DataTask&) {};
    // For kinds that name an item, P0 is the id and P1 the required count. Chests, equipment
    // level, ships and landings have no id and take the count from P0. Unlocking a perk and the
    // any-one kind require 1, and the list kind requires as many as it names, so ids 5 and 7 give
    // 2.
    const Case cases[] = {
        {ETaskType::UnlockPerk, 7, 0, none,
         [this](MPlayer& p, GameEvent&) { p.DoReflectUse(PerkRow(7)); }, 1, 1},
        {ETaskType::UnlockPerk, 7, 0, none, [](MPlayer&, GameEvent&) {}, 0, 1},
        {ETaskType::IslandObjectRecv, kWood, 3, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatIslandObjectRecv(kWood, 2); }, 2, 3},
        {ETaskType::IslandObjectRecvFood, kFish, 2, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatIslandObjectRecv(kFish, 2); }, 2, 2},
        // Any item received with statistics counts toward id -1.
        {ETaskType::ItemRecv, -1, 50, none,
         [](MPlayer& p, GameEvent&) {
             // The two counted calls give 30 + 20 = 50. The last passes true to skip the
             // statistics, so its five ropes must not appear in the progress.
             Item wood(kWood, 30);
             p.AddItem(wood, false);
             Item rope(kRope, 20);
             p.AddItem(rope, false);
             Item skipped(kRope, 5);
             p.AddItem(skipped, true);
         },
         50, 50},
        {ETaskType::FloatingRecv, kWood, 4, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatFloatingRecv(kWood, 1); }, 1, 4},
        {ETaskType::Felling, kWood, 2, none,
         [](MPlayer&, GameEvent& e) {
             e.BroadcastStatFelling(kWood);
             e.BroadcastStatFelling(kWood);
         },
         2, 2},
        {ETaskType::Mining, kWood, 1, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatMining(kRope); }, 0, 1},
        {ETaskType::CraftItem, kPiece, 2, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatCraftItem(kPiece, 3); }, 3, 2},
        // The two list kinds read the use counts, not the craft counts.
        {ETaskType::CraftItemAnyOne, kPotion, 0, [](DataTask& t) { t.P3 = kFish; },
         [](MPlayer&, GameEvent& e) {
             // Crafting the potion adds nothing here; the 1 comes from using the fish named in P3.
             e.BroadcastStatCraftItem(kPotion, 1);
             e.BroadcastStatUseItem(kFish);
         },
         1, 1},
        {ETaskType::CraftItemAnyOne, kPotion, 0, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatCraftItem(kPotion, 1); }, 0, 1},
        {ETaskType::CraftEquip, kHelmet, 1, none,
         [](MPlayer&, GameEvent& e) {
             // Only the helmet matches the row's id, so the wood crafted after it leaves the
             // progress at 1.
             e.BroadcastStatCraftItem(kHelmet, 1);
             e.BroadcastStatCraftItem(kWood, 1);
         },
         1, 1},
        {ETaskType::CraftItemList, 5, 7, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatUseItem(5); }, 1, 2},
        {ETaskType::CraftItemList, 5, 7, none,
         [](MPlayer&, GameEvent& e) {
             // The ids are used in the reverse of the row's order, which must not matter.
             e.BroadcastStatUseItem(7);
             e.BroadcastStatUseItem(5);
         },
         2, 2},
        {ETaskType::UseItem, kPotion, 2, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatUseItem(kPotion); }, 1, 2},
        {ETaskType::EatFood, kFish, 1, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatEatFood(kFish); }, 1, 1},
        {ETaskType::KillMonster, kCrab, 3, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatKillMonster(kCrab); }, 1, 3},
        {ETaskType::OpenTreasureChest, 2, 0, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatOpenTreasureChest(); }, 1, 2},
        {ETaskType::EquipMax, 2, 0, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatEquipMax(3); }, 3, 2},
        {ETaskType::BuildingShip, 1, 0, none,
         [](MPlayer&, GameEvent& e) { e.BroadcastStatBuildingShip(); }, 1, 1},
        {ETaskType::LandingGrassland, 1, 0, none, land(EIslandType::Grassland), 1, 1},
        {ETaskType::LandingDarkForest, 1, 0, none, land(EIslandType::DarkForest), 1, 1},
        {ETaskType::LandingSwamp, 1, 0, none, land(EIslandType::Swamp), 1, 1},
        {ETaskType::LandingSnowMountain, 1, 0, none, land(EIslandType::SnowMountain), 1, 1},
        {ETaskType::LandingDesert, 1, 0, none, land(EIslandType::Grassland), 0, 1},
        {static_cast<ETaskType>(99), 1, 5, none, [](MPlayer&, GameEvent&) {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        // No frame is pumped between cases, so nothing of the previous module has been saved and
        // the new one counts from zero.
        Restart();
        MPlayer& player = Player();
        DataTask& row = world.Data().TaskTable.front();
        // Clearing the whole row keeps a P3 set by an earlier case from leaking into this one. The
        // id goes back to 100 so that the state can find its row.
        row = DataTask();
        row.Id = 100;
        row.Desc = "任务";
        row.Type = c.type;
        row.P0 = c.p0;
        row.P1 = c.p1;
        c.params(row);
        // The state is made by hand and is not in the module's list, so it must be pointed at the
        // module's statistics before it can read any progress.
        TaskState state;
        state.Id = 100;
        state.StatData = player.TaskStatData.get();
        c.act(player, world.Events());
        EXPECT_EQ(state.GetTaskStatNum(), c.progress);
        EXPECT_EQ(state.GetTaskReqNum(), c.required);
        // An unknown kind reads 0 of 0 and so counts as completed, unlike a state whose row is
        // missing.
        EXPECT_EQ(state.IsCompleted(), c.progress >= c.required);
        EXPECT_EQ(state.Desc(), tw::Format("任务 ({0}/{1})", c.progress, c.required));
    }
}

// Claimable tasks sort by a hundredth of their id, open ones by their id.
class MPlayerTaskSortTest : public ProgressTest {
  protected:
    void AddRows() override {
        ProgressTest::AddRows();
        AddLevelRow(1, 100, 1);
        AddTaskRow(1000, 6, 0, ETaskType::ItemRecv, kWood, 1);
        AddTaskRow(1200, 5, 0, ETaskType::ItemRecv, kWood, 1);
        AddTaskRow(11, 1, 0, ETaskType::UseItem, kPotion, 1);
    }
};

TEST_F(MPlayerTaskSortTest, ReadyRewardsMoveAheadOfTasksWithIdsAHundredTimesLarger) {
    MPlayer& player = Player();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{11, 1000, 1200}));
    // One wood completes both 1000 and 1200. Their sort keys become 10 and 12, while the open task
    // 11 keeps 11 and lands between them.
    world.Events().BroadcastStatAddItem(kWood, 1);
    player.RefreshTaskCurrentList();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{1000, 11, 1200}));
}

// Level, perks, skills and tasks survive a restart through the module's own save.
TEST_F(MPlayerTaskTest, ProgressSurvivesARestartThroughTheModuleSave) {
    {
        MPlayer& player = Player();
        // 40 is below the 100 of the level row, so the level is still 1 after the restart.
        player.SetPlayerExp(40);
        // Three points less the price of 1 for perk 7 leave the 2 expected after the restart.
        player.AddPerk(3);
        player.PlayerPerkUnlock(7);
        player.AddSkill(100004);
        GameEvent& events = world.Events();
        events.BroadcastStatAddItem(kWood, 5);
        events.BroadcastStatFloatingRecv(kWood, 1);
        events.BroadcastStatFelling(kWood);
        events.BroadcastStatKillMonster(kCrab);
        events.BroadcastStatOpenTreasureChest();
        // This refresh has to come before the claim, because a task is claimed from the list. It
        // also records group 2 as completed by the floating and felling events.
        player.RefreshTaskCurrentList();
        player.DoTaskRecv(&State(10));
        player.RefreshTaskCurrentList();
        Frame(1.0);
    }
    Restart();
    MPlayer& player = Player();
    EXPECT_EQ(player.PlayerLevel(), 1);
    EXPECT_EQ(player.PlayerExp(), 40);
    EXPECT_EQ(player.PlayerPerk(), 2);
    EXPECT_TRUE(player.PlayerPerkIsCompleted(7));
    EXPECT_EQ(player.PlayerPerkProp->Atk, 5);
    // The default attack of 10 plus the perk's 5; the total is rebuilt at the start from the
    // restored perk.
    EXPECT_EQ(player.Properties->Atk, 15);
    EXPECT_EQ(player.SkillList, (std::vector<int32_t>{100004}));
    EXPECT_TRUE(player.IsSkillUnlock(100004));

    TaskStatData& stat = *player.TaskStatData;
    EXPECT_EQ(stat.GetItemRecvNum(kWood), 5);
    // The total for any item equals the wood alone, since the two ropes from the claim never
    // entered the statistics.
    EXPECT_EQ(stat.GetItemRecvNum(-1), 5);
    EXPECT_EQ(stat.GetFloatingNum(kWood), 1);
    EXPECT_EQ(stat.GetKillMstNum(kCrab), 1);
    EXPECT_EQ(stat.OpenTreasureChestNum, 1);
    EXPECT_EQ(player.TaskCompletedGroup, (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(State(10).RecvReward);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{20, 21, 11, 30}));
    EXPECT_EQ(Focus(), 11);
    // The restored statistics go on counting into the same entries.
    world.Events().BroadcastStatAddItem(kWood, 1);
    // The count goes from the restored 5 to 6. A single entry in the store shows that the wood was
    // found again, not added a second time.
    EXPECT_EQ(stat.GetItemRecvNum(kWood), 6);
    EXPECT_EQ(stat.ItemRecvStat.StoreData.size(), 1u);
}

}  // namespace
}  // namespace Game::Tidewend
