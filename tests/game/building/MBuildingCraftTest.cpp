/*
 * Checks the crafting queue and the storage slots of one building state that has no placed object.
 * Entries go from Pending through Creating to Finished as Frame moves the manual clock, and are
 * then collected, or cancelled for their ingredients. Tests either queue through CreateCraft or
 * put entries into the list by hand when they need a certain state or start time. Results are read
 * as short text rows of the queue, as item counts of the player and as lines of the event log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/building/MBuilding.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using Type = EItemSlotCreatingType;

// Clock ticks in one second, each tick being 100 ns. A craft of 30 seconds therefore spans
// 300,000,000 ticks of StartTime.
constexpr int64_t kSecond = 10'000'000;

// A crafting building's queue and a storage's slots, on the building module of the player
// tests with a manual wall clock.
class MBuildingCraftTest : public PlayerTest {
  protected:
    void AddRows() override {
        PlayerTest::AddRows();
        DataItemCraft potion;  // 2 wood and 1 rope
        potion.Id = kPotion;
        potion.Compose0ItemId = kWood;
        potion.Compose0ItemNum = 2;
        potion.Compose1ItemId = kRope;
        potion.Compose1ItemNum = 1;
        world.Data().CraftTable.push_back(potion);
        DataItemCraft soup;  // a helmet and a fish
        soup.Id = kSoup;
        soup.Compose0ItemId = kHelmet;
        soup.Compose0ItemNum = 1;
        soup.Compose1ItemId = kFish;
        soup.Compose1ItemNum = 1;
        world.Data().CraftTable.push_back(soup);
        DataItemCraft empty;  // a recipe without ingredients
        empty.Id = kBerry;
        world.Data().CraftTable.push_back(empty);
    }
    // The state is added straight to the module's list, without placing a building, so it starts
    // with no slots and an empty queue. The list owns it and bench is only a plain pointer to it.
    // The log is cleared last, so each test starts from an empty one.
    void SetUp() override {
        PlayerTest::SetUp();
        Frame(0.0);
        auto state = std::make_shared<MBuildingState>();
        state->BuildingItemId = 41010;
        MBuilding::Instance()->BuildingStateList.push_back(state);
        bench = state.get();
        Watch(world.Events().OnCreatingCraftChange, "changed");
        Watch(world.Events().OnStatCraftItem, "stat");
        Watch(world.Events().OnTips, "tip");
        log.clear();
    }

    // The log without the sounds.
    std::vector<std::string> Events() const {
        std::vector<std::string> lines;
        for (const std::string& line : log) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test.
            if (line.rfind("sfx ", 0) != 0)
                lines.push_back(line);
        }
        return lines;
    }

    static int64_t Now() { return tw::Time::LocalNow().Ticks(); }

    // Puts an entry into the queue past CreateCraft, so it neither joins an existing entry nor
    // announces a change. The owner has to be set by hand here. The queue keeps the entry alive,
    // so callers may hold on to the bare pointer while it stays queued.
    std::shared_ptr<ItemSlotCreating> Entry(int32_t nItemId, int32_t nNum, Type eState,
                                            int64_t nStart) {
        auto entry = std::make_shared<ItemSlotCreating>();
        entry->ItemId = nItemId;
        entry->Num = nNum;
        entry->State = eState;
        entry->StartTime = nStart;
        entry->SetOwner(bench);
        bench->CreatingCraftItems.push_back(entry);
        return entry;
    }

    // (item, num, state) of every entry, in queue order.
    std::vector<std::string> Queue() const {
        std::vector<std::string> rows;
        // The state is printed as its number: 0 is Pending, 1 is Creating and 2 is Finished. So
        // "40002 x3 0" reads as three units of kPiece that have not started.
        for (const auto& entry : bench->CreatingCraftItems)
            rows.push_back(tw::Format("{0} x{1} {2}", entry->ItemId, entry->Num,
                                      static_cast<int32_t>(entry->State)));
        return rows;
    }

    // Every slot of the quick and pocket lists full of wood.
    void FillPack() {
        Item wood(kWood, 50);
        Player().AddItem(wood, true);
        // Proves that not even one rope fits any more. Should the pack of the player tests grow,
        // the failure shows up here and not as a puzzling result later.
        ASSERT_GT(Player().CalcAddItemOverflowCount(kRope, 1), 0);
    }

    int64_t Count(const std::string& rLine) const {
        return std::count(log.begin(), log.end(), rLine);
    }

    MBuildingState* bench = nullptr;
};

// The shown progress is not the plain share of the 30 seconds. In the first half it climbs from
// 0.1 to 0.5, so 7.5 seconds, a quarter of the time, show 0.1 + 0.8 x 0.25 = 0.3. From 15 seconds
// on it equals the share, as 22.5 / 30 = 0.75, and it stays at 1 however late it is read.
TEST_F(MBuildingCraftTest, ProgressStartsAtATenthAndJoinsTheClockAtOneHalf) {
    ItemSlotCreating entry;
    entry.StartTime = 1'000 * kSecond;
    struct Case {
        double seconds;
        double progress;
    };
    for (Case c : {Case{0.0, 0.1}, Case{7.5, 0.3}, Case{15.0, 0.5}, Case{22.5, 0.75},
                   Case{30.0, 1.0}, Case{600.0, 1.0}})
        EXPECT_NEAR(entry.Progress(entry.StartTime + static_cast<int64_t>(c.seconds * kSecond)),
                    c.progress, 1e-12)
            << c.seconds;
}

// A new entry waits as Pending until the next update starts its clock, which a frame of zero
// seconds is enough for. After 15 + 14 = 29 seconds it is still crafting, and the last second
// completes it. The entry is read from the queue again after each frame, since updates split and
// re-sort the queue.
TEST_F(MBuildingCraftTest, AUnitCraftsInThirtySecondsOfTheWallClock) {
    ItemSlotCreating* entry = bench->CreateCraft(kPiece);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Owner(), bench);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"40002 x1 0"}));
    Frame(0.0);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"40002 x1 1"}));
    EXPECT_NEAR(bench->CreatingCraftItems[0]->Progress(), 0.1, 1e-9);
    Frame(15.0);
    EXPECT_NEAR(bench->CreatingCraftItems[0]->Progress(), 0.5, 1e-9);
    Frame(14.0);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"40002 x1 1"}));
    Frame(1.0);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"40002 x1 2"}));
    // A finished entry has no running clock, so its start time goes back to zero.
    EXPECT_EQ(bench->CreatingCraftItems[0]->StartTime, 0);
    EXPECT_EQ(bench->CreatingCraftItems[0]->Owner(), bench);
    // Queued, started, finished: one announcement each.
    EXPECT_EQ(Count("changed"), 3);
    ItemSlot* shown = bench->CreatingCraftItems[0]->DisplaySlot();
    EXPECT_EQ(shown->ItemId, kPiece);
    EXPECT_EQ(shown->Count, 1);
    bench->CreatingCraftItems[0]->Num = 4;
    EXPECT_EQ(bench->CreatingCraftItems[0]->DisplaySlot()->Count, 4) << "refreshed on each read";
}

// One item has at most one unfinished entry here, whether it is waiting or already crafting, and
// further orders only raise its Num. Of the two potions, one finishes after 30 seconds and gets an
// entry of its own. The next order then joins the remaining unit, which makes the crafting entry
// x2 again.
TEST_F(MBuildingCraftTest, QueueingJoinsTheItemsUnfinishedEntry) {
    bench->CreateCraft(kPotion);
    Frame(0.0);
    for (int i = 0; i < 3; ++i)
        bench->CreateCraft(kPiece);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"20001 x1 1", "40002 x3 0"}));
    bench->CreateCraft(kPotion);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"20001 x2 1", "40002 x3 0"}))
        << "the crafting entry grows";
    Frame(30.0);
    bench->CreateCraft(kPotion);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"20001 x1 2", "20001 x2 1", "40002 x3 0"}))
        << "a finished entry is not joined";
    // An item id of 0 queues nothing and returns null, so callers must check the result.
    EXPECT_EQ(bench->CreateCraft(0), nullptr);
    EXPECT_TRUE(MBuilding::Instance()->IsDirty());
}

// One entry crafts at a time here, so the rope has to wait although the potion is done. The two
// pieces start with the current time, not with the start time they were given while waiting.
TEST_F(MBuildingCraftTest, TheNextItemStartsInTheUpdateTheLastUnitFinishes) {
    const int64_t start = Now();
    Entry(kPotion, 1, Type::Creating, start);
    Entry(kPiece, 2, Type::Pending, start);
    Entry(kRope, 1, Type::Pending, start);
    Frame(30.0);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"20001 x1 2", "40002 x2 1", "10002 x1 0"}));
    EXPECT_EQ(bench->CreatingCraftItems[1]->StartTime, Now());
    EXPECT_EQ(Count("changed"), 1) << "one announcement for the whole step";
}

// 600 seconds would be enough for 20 units, but time beyond the first unit is not carried over.
// The three pieces become one finished and two still crafting, and their clock starts again at the
// update.
TEST_F(MBuildingCraftTest, AfterTenMinutesAwayEachEntryCompletesOneUnitPerUpdate) {
    // Both entries are put in as Creating, so the bench is allowed two at once.
    bench->MaxCreatingCount = 2;
    const int64_t start = Now();
    Entry(kPiece, 3, Type::Creating, start);
    Entry(kPotion, 1, Type::Creating, start);
    Frame(600.0);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"40002 x1 2", "20001 x1 2", "40002 x2 1"}));
    EXPECT_NEAR(bench->CreatingCraftItems[2]->Progress(), 0.1, 1e-9) << "its clock restarted";
    // No time has passed since the restart of the clock, so a second update must not finish
    // another unit.
    Frame(0.0);
    EXPECT_EQ(bench->CreatingCraftItems.size(), 3u);
    // The second finished piece joins the finished entry of the same item, giving x2, and does not
    // open a fourth row.
    Frame(30.0);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"40002 x2 2", "20001 x1 2", "40002 x1 1"}));
}

// Finished entries come first, then Creating, then Pending. Wood was queued before fish and must
// stay before it, and the piece finished in this very update lines up behind both. A sort that is
// not stable could swap these equal states.
TEST_F(MBuildingCraftTest, TheSortKeepsTheOrderOfEqualStates) {
    const int64_t start = Now();
    Entry(kRope, 1, Type::Pending, start);
    Entry(kWood, 2, Type::Finished, 0);
    Entry(kPiece, 2, Type::Creating, start - 30 * kSecond);
    Entry(kFish, 1, Type::Finished, 0);
    // Called directly with the time in ticks. The piece was given a start 30 seconds back, so one
    // unit is due without moving the clock.
    bench->UpdateCraft(start);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"10001 x2 2", "20002 x1 2", "40002 x1 2",
                                                 "40002 x1 1", "10002 x1 0"}));
}

// The three orders share one waiting entry, so the last pointer stands for all of them. Its refund
// is 3 x 2 = 6 wood and 3 x 1 = 3 rope.
TEST_F(MBuildingCraftTest, ACancelledEntryGivesItsIngredientsTimesItsUnitsBack) {
    ItemSlotCreating* entry = nullptr;
    for (int i = 0; i < 3; ++i)
        entry = bench->CreateCraft(kPotion);
    log.clear();
    bench->RemoveCreateCraft(entry);
    EXPECT_TRUE(bench->CreatingCraftItems.empty());
    EXPECT_EQ(Player().GetItemCount(kWood, false), 6);
    EXPECT_EQ(Player().GetItemCount(kRope, false), 3);
    EXPECT_EQ(Count("changed"), 1);
    bench->RemoveCreateCraft(entry);
    EXPECT_EQ(Player().GetItemCount(kWood, false), 6) << "an entry no longer queued: nothing";
}

TEST_F(MBuildingCraftTest, ACollectedEntryIsAnnouncedThenCounted) {
    ItemSlotCreating* done = Entry(kPotion, 2, Type::Finished, 0).get();
    bench->CollectCreateCraft(done);
    EXPECT_TRUE(bench->CreatingCraftItems.empty());
    EXPECT_EQ(Player().GetItemCount(kPotion, false), 2);
    // The statistics line carries the item id and the number of units collected, and it must
    // follow the queue change.
    EXPECT_EQ(Events(), (std::vector<std::string>{"changed", "stat 20001 2"}));
    bench->CollectCreateCraft(done);
    EXPECT_EQ(Player().GetItemCount(kPotion, false), 2);
}

// Both actions are all or nothing: if the whole refund or the whole product does not fit, nothing
// moves and the entry keeps its units for a later try. Events() leaves out the sounds, so only the
// two tips remain to compare.
TEST_F(MBuildingCraftTest, WithAFullPackCancelAndCollectOnlyTip) {
    ItemSlotCreating* pending = Entry(kPotion, 3, Type::Pending, Now()).get();
    ItemSlotCreating* done = Entry(kRope, 2, Type::Finished, 0).get();
    FillPack();
    const int32_t wood = Player().GetItemCount(kWood, false);
    bench->RemoveCreateCraft(pending);
    bench->CollectCreateCraft(done);
    EXPECT_EQ(bench->CreatingCraftItems.size(), 2u) << "both entries stay";
    EXPECT_EQ(Player().GetItemCount(kWood, false), wood);
    EXPECT_EQ(Player().GetItemCount(kRope, false), 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"tip 背包空间不足!!!", "tip 背包空间不足!!!"}));
}

// Worn equipment counts as owned for crafting, unlike the building recipe of the editor, which
// takes only the quick and pocket lists into account. A recipe without ingredients is refused just
// like a missing one.
TEST_F(MBuildingCraftTest, ARecipeCanBeQueuedWhenTheIngredientsAreOwnedEquipmentIncluded) {
    struct Case {
        const char* name;
        int32_t item;
        bool fish;
        bool helmetWorn;
        bool can;
    };
    const Case cases[] = {
        {"no recipe", kWood, true, true, false},
        {"a recipe without ingredients", kBerry, true, true, false},
        {"the helmet missing", kSoup, true, false, false},
        {"the worn helmet counts", kSoup, true, true, true},
        {"the fish missing", kSoup, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MPlayer& player = Player();
        // The same player serves all cases, so the helmet and the fish of the case before have to
        // go first.
        player.EquipSlotList[0]->DoClear();
        if (const int32_t fish = player.GetItemCount(kFish, false); fish > 0)
            player.RemoveItem({Item(kFish, fish)}, false);
        if (c.fish) {
            Item fish(kFish, 1);
            player.AddItem(fish, true);
        }
        if (c.helmetWorn) {
            ASSERT_TRUE(player.EquipSlotList[0]->Fill(kHelmet, 1));
        }
        EXPECT_EQ(MBuildingState::CanCreateCraft(c.item), c.can);
    }
}

// The slot added by hand stands for one loaded from a save: it keeps its contents while 19 more
// are added to reach 20. Raising the size to 25 adds five, but lowering it to 10 removes none, so
// items in the upper slots are not lost.
TEST_F(MBuildingCraftTest, StorageSlotsGrowWithTheStorageSizeAndNeverShrink) {
    PropertiesPlayer& properties = *Player().GetProperties();
    bench->SlotList.push_back(std::make_shared<ItemSlot>());
    bench->SlotList[0]->ItemId = kWood;
    bench->SlotList[0]->Count = 4;
    bench->InitSlotList();
    ASSERT_EQ(bench->SlotList.size(), 20u);
    EXPECT_TRUE(bench->IsInitSlotList);
    EXPECT_EQ(bench->SlotList[0]->Count, 4) << "saved slots stay";
    // Type, index and module are checked from slot 0 on, because the slot that was already there
    // must be given them as well.
    for (size_t i = 0; i < bench->SlotList.size(); ++i) {
        EXPECT_EQ(bench->SlotList[i]->SlotType, EItemSlotType::Storage);
        EXPECT_EQ(bench->SlotList[i]->SlotIndex, static_cast<int32_t>(i));
        EXPECT_EQ(bench->SlotList[i]->GetModule(), MBuilding::Instance());
    }
    properties.StorageSize = 25;
    bench->InitSlotList();
    EXPECT_EQ(bench->SlotList.size(), 25u);
    properties.StorageSize = 10;
    bench->InitSlotList();
    EXPECT_EQ(bench->SlotList.size(), 25u);
}

// The moved amount is the smaller of the request and the stack, so asking for 9 of 5 moves 5.
// Zero, a negative amount, an empty source, a full storage or a slot from elsewhere changes
// nothing.
TEST_F(MBuildingCraftTest, ASplitMovesAtMostTheStackIntoTheFirstEmptySlot) {
    struct Case {
        const char* name;
        int32_t count;  // the source stack, 0 for an empty slot
        int32_t split;
        bool full;      // no empty slot in the storage
        bool foreign;   // the slot is not one of this storage
        int32_t left;   // left in the source
        int32_t moved;  // in the first empty slot
        bool dataMoved;
    };
    const Case cases[] = {
        {"a part", 5, 2, false, false, 3, 2, false},
        {"the whole stack keeps its item and data", 5, 5, false, false, 0, 5, true},
        {"a stale amount moves the stack only", 5, 9, false, false, 0, 5, true},
        {"nothing", 5, 0, false, false, 5, 0, false},
        {"a negative amount", 5, -1, false, false, 5, 0, false},
        {"an empty source", 0, 2, false, false, 0, 0, false},
        {"a full storage", 5, 2, true, false, 5, 0, false},
        {"a foreign slot", 5, 2, false, true, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // InitSlotList does not shrink a list, so the slots of the case before are dropped first
        // to get down to three empty ones.
        bench->SlotList.clear();
        bench->IsInitSlotList = false;
        Player().GetProperties()->StorageSize = 3;
        bench->InitSlotList();
        auto data = std::make_shared<ItemDynamicData>();
        data->Lv = 7;
        ItemSlot foreign;
        // The first empty slot lies before the source.
        ItemSlot& source = c.foreign ? foreign : *bench->SlotList[1];
        if (c.count > 0) {
            ASSERT_TRUE(source.Fill(kWood, c.count));
            source.DyData = data;
        }
        if (c.full) {
            ASSERT_TRUE(bench->SlotList[0]->Fill(kRope, 1));
            ASSERT_TRUE(bench->SlotList[2]->Fill(kRope, 1));
        }
        bench->DoSplitItem(&source, c.split);
        EXPECT_EQ(source.Count, c.left);
        ItemSlot& target = *bench->SlotList[0];
        // In the full case slot 0 holds the rope put there above, so its count says nothing about
        // the split and is left out.
        EXPECT_EQ(c.full ? 0 : target.Count, c.moved);
        if (c.moved > 0) {
            EXPECT_EQ(target.ItemId, kWood);
            // Compares the pointers: a whole stack hands over the very same data object, while a
            // part split must not share it between two slots.
            EXPECT_EQ(target.DyData == data, c.dataMoved);
            if (c.left > 0) {
                EXPECT_EQ(source.DyData, data) << "a part split leaves the data with the source";
            }
        }
    }
}

}  // namespace
}  // namespace Game::Tidewend
