/*
 * Checks the JSON sections that describe the pack, storage, progress and settings for a state
 * dump. Most tests put the player or the ship into a known state, call a section's Collect
 * directly and compare its fields with what was set. The first covers the case without modules,
 * where each section is null, and the last goes through the StateDump registry, which is shared
 * and so has to be emptied again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/PackState.h"
#include "app/ProgressState.h"
#include "app/SettingsState.h"
#include "app/StorageState.h"
#include "engine/app/StateDump.h"
#include "tests/game/building/ShipTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// Adds nothing to ShipTest; it gives these tests a suite name of their own.
class PanelStateTest : public ShipTest {};

// (item, count) of each slot of a dumped slot list.
std::vector<std::pair<int64_t, int64_t>> Slots(const tw::JsonValue& rArray) {
    // Both keys are dereferenced unchecked, so every dumped slot must carry them, empty slots too.
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const tw::JsonValue& slot : rArray.Items())
        out.emplace_back(slot.Find("item")->GetInt(), slot.Find("count")->GetInt());
    return out;
}

TEST_F(PanelStateTest, NoModuleNoSection) {
    // Absent modules must give a null value, not an empty object.
    ForgetModules();
    EXPECT_TRUE(PackState::Collect().IsNull());
    EXPECT_TRUE(StorageState::Collect().IsNull());
    EXPECT_TRUE(ProgressState::Collect().IsNull());
    EXPECT_TRUE(SettingsState::Collect().IsNull());
}

TEST_F(PanelStateTest, ThePackListsEverySlotAndWhereTheHeldOneSits) {
    MPlayer& player = Player();
    Item wood(kWood, 13);
    player.AddItem(wood, true);
    // Index 1 is the hook, as the quick slots checked below start with hammer and hook.
    player.DoSelectQuickItem(1);

    // Kept in a named variable because Find returns pointers into it.
    const tw::JsonValue section = PackState::Collect();
    const auto quick = Slots(*section.Find("quick"));
    ASSERT_EQ(quick.size(), player.QuickSlotList.size());
    EXPECT_EQ(quick[0].first, kHammer);
    EXPECT_EQ(quick[1].first, kHook);
    const auto pocket = Slots(*section.Find("pocket"));
    ASSERT_EQ(pocket.size(), player.PocketSlotList.size());
    // Added wood may land in quick or pocket slots and be split, for example 10 and 3, so both
    // lists are summed instead of expecting a certain slot.
    int64_t wood_count = 0;
    for (const auto& [item, count] : quick)
        wood_count += item == kWood ? count : 0;
    for (const auto& [item, count] : pocket)
        wood_count += item == kWood ? count : 0;
    EXPECT_EQ(wood_count, 13) << "split over stacks of 10, all of it counted";
    EXPECT_EQ(Slots(*section.Find("equip")).size(), player.EquipSlotList.size());

    const tw::JsonValue& held = *section.Find("held");
    ASSERT_TRUE(held.IsObject());
    EXPECT_EQ(held.Find("list")->GetString(), "quick");
    EXPECT_EQ(held.Find("index")->GetInt(), 1);
    EXPECT_EQ(held.Find("item")->GetInt(), kHook);

    // With nothing held, the key stays in the section and its value turns null.
    player.DoClearHoldItem();
    EXPECT_TRUE(PackState::Collect().Find("held")->IsNull());
}

TEST_F(PanelStateTest, StorageListsOnlyStoragePiecesWithTheirSlots) {
    StartManager();
    // The floor goes down first, so the storage box becomes piece 1. The single row must still
    // report 1, its place among all pieces, not 0, its place among the storage rows.
    Place(kFloorItem, {0.0f, 0.0f, 0.0f});
    MBuildingState& box = Place(kStorageItem, {3.0f, 0.6f, -3.0f});
    // The slots must exist before one can be filled.
    box.InitSlotList();
    ASSERT_FALSE(box.SlotList.empty());
    // Filling the third slot while the first stays empty shows that positions are kept: slot 2
    // reads (wood, 7) and slot 0 reads (0, 0).
    box.SlotList[2]->Fill(kWood, 7);

    const tw::JsonValue section = StorageState::Collect();
    const tw::JsonValue& pieces = *section.Find("pieces");
    ASSERT_EQ(pieces.Items().size(), 1u) << "the floor holds no storage";
    const tw::JsonValue& row = pieces.Items()[0];
    EXPECT_EQ(row.Find("piece")->GetInt(), 1);
    EXPECT_EQ(row.Find("item")->GetInt(), kStorageItem);
    const auto slots = Slots(*row.Find("slots"));
    ASSERT_EQ(slots.size(), box.SlotList.size());
    EXPECT_EQ(slots[2], std::make_pair(int64_t{kWood}, int64_t{7}));
    EXPECT_EQ(slots[0], std::make_pair(int64_t{0}, int64_t{0}));
}

TEST_F(PanelStateTest, ProgressTellsLevelPointsPerksAndTaskStates) {
    MPlayer& player = Player();
    player.SetPlayerLevel(30);
    player.SetPlayerExp(12);
    player.SetPlayerPerk(4);
    player.PlayerPerkList.clear();
    auto taken = std::make_shared<PlayerPerkState>();
    taken->PerkId = 7;
    taken->UseNum = 2;
    // UseNum is left at its default here, and only the perk with uses may appear under unlocked,
    // so the list holds 7 and not 8.
    auto untouched = std::make_shared<PlayerPerkState>();
    untouched->PerkId = 8;
    player.PlayerPerkList = {taken, untouched};
    auto claimed = std::make_shared<TaskState>();
    claimed->Id = 101;
    claimed->RecvReward = true;
    // No row: never complete.
    auto open = std::make_shared<TaskState>();
    open->Id = 102;
    // Both tasks are in the state list but only the open one is in the current list, which is what
    // the listed flag tells apart. Rows keep the order of the state list.
    player.TaskStateList = {claimed, open};
    player.TaskCurrentList = {open};
    player.TaskFocus = open;

    const tw::JsonValue section = ProgressState::Collect();
    EXPECT_EQ(section.Find("level")->GetInt(), 30);
    EXPECT_EQ(section.Find("exp")->GetInt(), 12);
    EXPECT_EQ(section.Find("perkPoints")->GetInt(), 4);
    const auto& unlocked = section.Find("unlocked")->Items();
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].GetInt(), 7);
    const auto& tasks = section.Find("tasks")->Items();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].Find("id")->GetInt(), 101);
    EXPECT_EQ(tasks[0].Find("state")->GetString(), "claimed");
    EXPECT_FALSE(tasks[0].Find("listed")->GetBool());
    EXPECT_EQ(tasks[1].Find("state")->GetString(), "open");
    EXPECT_TRUE(tasks[1].Find("listed")->GetBool());
    EXPECT_EQ(section.Find("focus")->GetInt(), 102);
}

TEST_F(PanelStateTest, SettingsNameTheQuality) {
    struct Case {
        EQualityType type;
        int64_t value;
        const char* name;
    };
    // Pins each quality's number and name together, so reordering the enum or renaming a value in
    // the dump fails here.
    for (const Case& c :
         {Case{EQualityType::Low, 0, "Low"}, Case{EQualityType::Medium, 1, "Medium"},
          Case{EQualityType::High, 2, "High"}}) {
        Player().Quality = c.type;
        const tw::JsonValue section = SettingsState::Collect();
        EXPECT_EQ(section.Find("quality")->GetInt(), c.value) << c.name;
        EXPECT_EQ(section.Find("qualityName")->GetString(), c.name);
    }
}

TEST_F(PanelStateTest, TheSectionsJoinTheDumpByName) {
    // Creates the player that the pack, progress and settings sections read from.
    Player();
    PackState::Register();
    StorageState::Register();
    ProgressState::Register();
    SettingsState::Register();
    const tw::JsonValue dump = tw::StateDump::Collect();
    // Storage is registered but not expected here, since this test starts no building manager.
    for (const char* name : {PackState::kSection, ProgressState::kSection, SettingsState::kSection})
        EXPECT_NE(dump.Find(name), nullptr) << name;
    // All four names are removed, storage included, so that later tests in the same process do not
    // find them registered.
    for (const char* name : {PackState::kSection, StorageState::kSection, ProgressState::kSection,
                             SettingsState::kSection})
        tw::StateDump::Unregister(name);
}

}  // namespace
}  // namespace Game::Tidewend
