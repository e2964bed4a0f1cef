/*
 * Checks how TaskStatData turns the statistics events of the hub into counters. The fixture builds
 * a small item world, ties the record to an owner module and listens to OnStatChanged; the tests
 * then raise Broadcast calls and read the result back through the getters. Besides the number
 * itself they watch the owner's dirty flag and the change notice, which have to follow a counted
 * event. The later tests cover a record restored from JSON and the StoreMap container on its own,
 * without the world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/serialize/FieldJson.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/player/PlayerRegistration.h"
#include "game/player/StoreMapItemStatExtension.h"
#include "game/player/TaskStatData.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

constexpr int32_t kWood = 10001;
constexpr int32_t kFish = 20002;
constexpr int32_t kHelmet = 50001;
// A monster id, so unlike the three ids above it gets no item row.
constexpr int32_t kCrab = 7;

// Statistics counted for a module of the test's own, fed by the events of the hub.
class TaskStatDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterPlayerTypes();
        world.AddItemRow(kWood, EItemType::Material, 10);
        world.AddItemRow(kFish, EItemType::Food, 10);
        world.AddItemRow(kHelmet, EItemType::Equip, 1);
        world.Start();
        stat.Initialize(&owner);
        // The count runs on over a whole test and is never reset, so a test compares it with an
        // earlier value or with the total number of counted events.
        world.Events().OnStatChanged.Subscribe(Skerrow::Delegate<void()>([this] { ++changes; }));
    }

    GameEvent& Events() { return world.Events(); }

    tw::LogCapture capture;
    // Members are destroyed in reverse order: stat goes before owner and world, so it can still
    // leave the hub it subscribed to. The log capture goes last and sees what the others write on
    // their way out.
    ItemTestWorld world;
    TestModule owner;
    TaskStatData stat;
    int changes = 0;
};

TEST_F(TaskStatDataTest, EveryStatisticsEventCountsIntoItsRecordAndMarksTheOwner) {
    // One row pairs an event with the counter it must reach. All rows share one record that is not
    // reset between them, so expected is the absolute value and a new row must read a counter that
    // no earlier row has touched.
    struct Case {
        const char* name;
        std::function<void(GameEvent&)> raise;
        std::function<int32_t(const TaskStatData&)> read;
        int32_t expected;
    };
    const Case cases[] = {
        {"add item", [](GameEvent& e) { e.BroadcastStatAddItem(kWood, 3); },
         [](const TaskStatData& s) { return s.GetItemRecvNum(kWood); }, 3},
        {"island object", [](GameEvent& e) { e.BroadcastStatIslandObjectRecv(kWood, 2); },
         [](const TaskStatData& s) { return s.GetIslandObjectRecvNum(kWood); }, 2},
        {"floating", [](GameEvent& e) { e.BroadcastStatFloatingRecv(kWood, 4); },
         [](const TaskStatData& s) { return s.GetFloatingNum(kWood); }, 4},
        {"felling", [](GameEvent& e) { e.BroadcastStatFelling(kWood); },
         [](const TaskStatData& s) { return s.GetFellingNum(kWood); }, 1},
        {"mining", [](GameEvent& e) { e.BroadcastStatMining(kWood); },
         [](const TaskStatData& s) { return s.GetMiningNum(kWood); }, 1},
        {"craft", [](GameEvent& e) { e.BroadcastStatCraftItem(kWood, 5); },
         [](const TaskStatData& s) { return s.GetCraftItemNum(kWood); }, 5},
        {"use", [](GameEvent& e) { e.BroadcastStatUseItem(kWood); },
         [](const TaskStatData& s) { return s.GetItemUseNum(kWood); }, 1},
        {"eat", [](GameEvent& e) { e.BroadcastStatEatFood(kFish); },
         [](const TaskStatData& s) { return s.GetEatFoodNum(kFish); }, 1},
        {"kill", [](GameEvent& e) { e.BroadcastStatKillMonster(kCrab); },
         [](const TaskStatData& s) { return s.GetKillMstNum(kCrab); }, 1},
        {"chest", [](GameEvent& e) { e.BroadcastStatOpenTreasureChest(); },
         [](const TaskStatData& s) { return s.OpenTreasureChestNum; }, 1},
        {"equip max", [](GameEvent& e) { e.BroadcastStatEquipMax(3); },
         [](const TaskStatData& s) { return s.EquipMaxNum; }, 3},
        {"building", [](GameEvent& e) { e.BroadcastStatBuildingShip(); },
         [](const TaskStatData& s) { return s.BuildingNum; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taking the flag clears it. Without this the flag left by the previous case would satisfy
        // the check below even if this event marked nothing.
        owner.TakeDirty();
        const int before = changes;
        c.raise(Events());
        EXPECT_EQ(c.read(stat), c.expected);
        EXPECT_TRUE(owner.TakeDirty());
        EXPECT_EQ(changes, before + 1);
    }
    // Nothing counted into a record it does not own.
    EXPECT_EQ(stat.GetIslandObjectRecvFoodNum(kWood), 0);
    // Wood was crafted five times above, but its row is a Material, so the equipment record stays
    // at 0.
    EXPECT_EQ(stat.GetCraftEquipNum(kWood), 0);
}

// The item row decides whether a second record is fed. Two fish (Food) from an island read 2 in
// both island records, while one wood reads 1 in the general record and 0 in the food one.
// Crafting works the same way with Equip: the helmet is in both craft records, the fish only in
// the general one.
TEST_F(TaskStatDataTest, FoodCountsInBothIslandRecordsAndEquipmentInBothCraftRecords) {
    Events().BroadcastStatIslandObjectRecv(kFish, 2);
    Events().BroadcastStatIslandObjectRecv(kWood, 1);
    Events().BroadcastStatCraftItem(kHelmet, 1);
    Events().BroadcastStatCraftItem(kFish, 1);
    // An item without a row is counted, but never as food or equipment.
    Events().BroadcastStatIslandObjectRecv(999, 1);
    EXPECT_EQ(stat.GetIslandObjectRecvNum(kFish), 2);
    EXPECT_EQ(stat.GetIslandObjectRecvFoodNum(kFish), 2);
    EXPECT_EQ(stat.GetIslandObjectRecvFoodNum(kWood), 0);
    EXPECT_EQ(stat.GetIslandObjectRecvNum(999), 1);
    EXPECT_EQ(stat.GetIslandObjectRecvFoodNum(999), 0);
    EXPECT_EQ(stat.GetCraftItemNum(kHelmet), 1);
    EXPECT_EQ(stat.GetCraftEquipNum(kHelmet), 1);
    EXPECT_EQ(stat.GetCraftEquipNum(kFish), 0);
}

// Wood arrives as 30 and 5 and shares one entry of 35; with the 15 fish the sum is 50. The helmet
// was never received and reads 0, and asking for it must not create an entry, which is why the
// size is checked after the reads. The sum over an empty record is 0.
TEST_F(TaskStatDataTest, IdMinusOneReadsTheSumOfEveryEntry) {
    Events().BroadcastStatAddItem(kWood, 30);
    Events().BroadcastStatAddItem(kFish, 15);
    Events().BroadcastStatAddItem(kWood, 5);
    EXPECT_EQ(stat.GetItemRecvNum(StoreMapItemStatExtension::kAllId), 50);
    EXPECT_EQ(stat.GetItemRecvNum(kWood), 35);
    EXPECT_EQ(stat.GetItemRecvNum(kHelmet), 0);
    EXPECT_EQ(stat.ItemRecvStat.StoreData.size(), 2u);
    EXPECT_EQ(stat.GetKillMstNum(-1), 0);
}

TEST_F(TaskStatDataTest, TheEquipmentRecordKeepsTheMostEverWorn) {
    // The middle value is the largest on purpose: keeping the last one would give 1 and adding
    // them up would give 8.
    for (int32_t worn : {2, 5, 1})
        Events().BroadcastStatEquipMax(worn);
    EXPECT_EQ(stat.EquipMaxNum, 5);
}

TEST_F(TaskStatDataTest, LandingsCountByIslandTypeAndAMissingSettingDoesNothingAtAll) {
    IslandGeneratorSetting island;
    // Desert comes twice, so its counter must reach 2 while the others stop at 1. The same setting
    // object is sent each time, which shows that its type at the moment of the event counts and
    // not the object.
    for (EIslandType type : {EIslandType::Grassland, EIslandType::DarkForest, EIslandType::Swamp,
                             EIslandType::SnowMountain, EIslandType::Desert, EIslandType::Desert}) {
        island.IslandType = type;
        Events().BroadcastStatLandingIsland(&island);
    }
    EXPECT_EQ(stat.LandingGrasslandNum, 1);
    EXPECT_EQ(stat.LandingDarkForestNum, 1);
    EXPECT_EQ(stat.LandingSwampNum, 1);
    EXPECT_EQ(stat.LandingSnowMountainNum, 1);
    EXPECT_EQ(stat.LandingDesertNum, 2);
    EXPECT_EQ(changes, 6);

    // Clears the flag left by the six landings, so that the check after the null landing speaks
    // for that event alone.
    owner.TakeDirty();
    Events().BroadcastStatLandingIsland(nullptr);
    EXPECT_EQ(changes, 6);
    EXPECT_FALSE(owner.TakeDirty());
}

TEST_F(TaskStatDataTest, ItListensOnceHoweverOftenItIsInitialisedAndStopsWhenGone) {
    // The fixture has already initialised the record once. Were the handlers subscribed a second
    // time, the single felling below would count as 2.
    stat.Initialize(&owner);
    Events().BroadcastStatFelling(kWood);
    EXPECT_EQ(stat.GetFellingNum(kWood), 1);

    // A copy takes the counters but does not listen.
    TaskStatData copy = stat;
    Events().BroadcastStatFelling(kWood);
    EXPECT_EQ(copy.GetFellingNum(kWood), 1);
    EXPECT_EQ(stat.GetFellingNum(kWood), 2);

    // The only listener is stat; the copy made above must not have added itself.
    EXPECT_EQ(Events().OnStatFelling.Count(), 1);
    {
        // The inner scope destroys the second record, and the count falling back to 1 proves that
        // its destructor unsubscribes.
        TaskStatData other;
        other.Initialize(&owner);
        EXPECT_EQ(Events().OnStatFelling.Count(), 2);
    }
    EXPECT_EQ(Events().OnStatFelling.Count(), 1);
}

TEST_F(TaskStatDataTest, ARestoredRecordRebuildsItsLookupsAndDropsBrokenEntries) {
    TaskStatData restored;
    // The list holds a null and a second entry for 10001. Both are dropped with an error in the
    // log, and the first entry of an id wins: wood reads 4, not 9 or 13, and the sum is 4 + 2 = 6.
    ASSERT_TRUE(tw::FromJson(restored, R"({"ItemRecvStat":{"StoreData":[)"
                                       R"({"Id":10001,"Num":4},null,{"Id":20002,"Num":2},)"
                                       R"({"Id":10001,"Num":9}]},"BuildingNum":3})")
                    .ok);
    restored.Initialize(&owner);
    EXPECT_EQ(restored.GetItemRecvNum(kWood), 4);
    EXPECT_EQ(restored.GetItemRecvNum(kFish), 2);
    EXPECT_EQ(restored.GetItemRecvNum(-1), 6);
    EXPECT_EQ(restored.BuildingNum, 3);
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Error, "StoreMap: 存档中的空条目已丢弃"));
    EXPECT_TRUE(
        capture.Contains(tw::LogLevel::Error, "StoreMap: 存档中重复的条目(Id:10001)已丢弃"));
    // The new unit must land in the restored entry: 4 + 1 = 5 with still two entries stored. A
    // lookup not rebuilt from the list would add a third entry instead.
    Events().BroadcastStatAddItem(kWood, 1);
    EXPECT_EQ(restored.GetItemRecvNum(kWood), 5);
    EXPECT_EQ(restored.ItemRecvStat.StoreData.size(), 2u);
}

TEST(StoreMapTest, EntriesAreAddedOncePerIdAndRemovedByTheirId) {
    StoreMap<ItemStat> map;
    auto first = std::make_shared<ItemStat>();
    first->Id = 1;
    first->Num = 3;
    auto again = std::make_shared<ItemStat>();
    again->Id = 1;
    again->Num = 8;
    // The first entry of an id stays, so Num remains 3 and the 8 is ignored, as is the null.
    map.Add(first);
    map.Add(again);
    map.Add(nullptr);
    ASSERT_EQ(map.StoreData.size(), 1u);
    EXPECT_EQ(map.GetFromId(1)->Num, 3);
    EXPECT_EQ(map.GetFromId(2), nullptr);
    // This object was never stored. Removal goes by its Id, so it takes out the first entry, and
    // the list and the lookup must both forget it.
    map.Remove(*again);
    EXPECT_TRUE(map.StoreData.empty());
    EXPECT_EQ(map.GetFromId(1), nullptr);

    // The map is empty again here, so the first call creates the entry with 2 and the second adds
    // to it: 2 + 3 = 5.
    StoreMapItemStatExtension::AddNum(map, 4, 2);
    StoreMapItemStatExtension::AddNum(map, 4, 3);
    EXPECT_EQ(StoreMapItemStatExtension::GetNum(map, 4), 5);
}

}  // namespace
}  // namespace Game::Tidewend
