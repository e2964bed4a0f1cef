/*
 * Tests the data side of MBuilding without a building manager: saving and restoring piece states,
 * looking up stored items and listing craft costs. States are put straight into BuildingStateList,
 * which the save and the storage lookup read, while craft costs come from the craft table that
 * AddRows extends. The save test writes through OnDirtyUpdate, checks the JSON in PlayerPrefs,
 * then restarts and reads the states back from the new module.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialize/JsonValue.h"
#include "game/building/MBuilding.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

class MBuildingTest : public PlayerTest {
  protected:
    void AddRows() override {
        PlayerTest::AddRows();
        DataItemCraft gaps;  // an empty pair between two used ones
        // This recipe for rope uses pairs 0 and 2 and leaves pair 1 unset. The hook pair has an id
        // but a number of 0, which tells a test on the id from a test on the number.
        gaps.Id = kRope;
        gaps.Compose0ItemId = kWood;
        gaps.Compose0ItemNum = 3;
        gaps.Compose2ItemId = kHook;
        gaps.Compose2ItemNum = 0;
        world.Data().CraftTable.push_back(gaps);
    }

    // Slots keep the order given, and a pair of {0, 0} makes an empty slot.
    static std::shared_ptr<MBuildingState> State(int32_t nItemId,
                                                 std::vector<std::pair<int32_t, int32_t>> rSlots) {
        auto state = std::make_shared<MBuildingState>();
        state->BuildingItemId = nItemId;
        for (const auto& [id, count] : rSlots) {
            auto slot = std::make_shared<ItemSlot>();
            slot->ItemId = id;
            slot->Count = count;
            state->SlotList.push_back(slot);
        }
        return state;
    }

    // Names come back in document order, so comparing them checks the order of the fields as well
    // as that no extra field was saved.
    static std::vector<std::string> Names(const tw::JsonValue& rObject) {
        std::vector<std::string> names;
        for (const auto& [name, value] : rObject.Members())
            names.push_back(name);
        return names;
    }
};

TEST_F(MBuildingTest, EachPieceIsSavedWithItsPlaceSlotsAndQueue) {
    MBuilding& building = *MBuilding::Instance();
    auto state = State(MBuilding::kStorageBuildingItemId, {{kWood, 3}});
    state->Position = tw::Vector3(1.2f, 0.0f, -0.6f);
    state->Rotation = EBuildingRotation::Right;
    state->MaxCreatingCount = 2;
    // Set to true although it is not saved, so that the false found after the restart proves it
    // was reset.
    state->IsInitSlotList = true;
    auto entry = std::make_shared<ItemSlotCreating>();
    entry->ItemId = kRope;
    entry->Num = 3;
    entry->State = EItemSlotCreatingType::Creating;
    // Too large for 32 bits; it must survive as a 64-bit integer.
    entry->StartTime = 638400000000000000;
    state->CreatingCraftItems.push_back(entry);
    building.BuildingStateList.push_back(state);
    // Called directly, so the save is written without waiting for a frame.
    building.OnDirtyUpdate();

    tw::JsonValue json;
    const std::string text = tw::PlayerPrefs::GetString("MBuilding_Prefs", "");
    ASSERT_TRUE(tw::JsonValue::Parse(text, json, nullptr)) << text;
    EXPECT_EQ(Names(json), (std::vector<std::string>{"BuildingStateList"}));
    const tw::JsonValue& saved = json.Find("BuildingStateList")->Items().at(0);
    EXPECT_EQ(Names(saved),
              (std::vector<std::string>{"Position", "Rotation", "BuildingItemId", "SlotList",
                                        "MaxCreatingCount", "CreatingCraftItems"}));
    EXPECT_EQ(Names(*saved.Find("Position")), (std::vector<std::string>{"x", "y", "z"}));
    // Enums are saved as their numbers: Right is 2, and Creating below is 1.
    EXPECT_EQ(saved.Find("Rotation")->GetInt(), 2);
    const tw::JsonValue& queued = saved.Find("CreatingCraftItems")->Items().at(0);
    EXPECT_EQ(Names(queued), (std::vector<std::string>{"ItemId", "Num", "State", "StartTime"}));
    EXPECT_EQ(queued.Find("StartTime")->GetInt(), 638400000000000000);
    EXPECT_EQ(queued.Find("State")->GetInt(), 1);
    EXPECT_NE(text.find("\"ItemId\":10001,\"Count\":3"), std::string::npos);

    // A restart restores it, binds the queue to its piece and starts the run-time flag
    // anew.
    Restart();
    // The module is fetched again, since Restart replaces the one that the earlier reference
    // names.
    MBuilding& restored = *MBuilding::Instance();
    ASSERT_EQ(restored.BuildingStateList.size(), 1u);
    MBuildingState& again = *restored.BuildingStateList[0];
    EXPECT_EQ(again.Position, tw::Vector3(1.2f, 0.0f, -0.6f));
    EXPECT_EQ(again.Rotation, EBuildingRotation::Right);
    EXPECT_EQ(again.MaxCreatingCount, 2);
    EXPECT_FALSE(again.IsInitSlotList);
    ASSERT_EQ(again.SlotList.size(), 1u);
    EXPECT_EQ(again.SlotList[0]->Count, 3);
    ASSERT_EQ(again.CreatingCraftItems.size(), 1u);
    // The owner is not among the saved fields, so loading has to set it, and to the restored state
    // rather than the old one.
    EXPECT_EQ(again.CreatingCraftItems[0]->Owner(), &again);
    EXPECT_EQ(again.CreatingCraftItems[0]->Num, 3);
}

TEST_F(MBuildingTest, OnlyTheStorageBuildingsSlotsCountAsStorage) {
    MBuilding& building = *MBuilding::Instance();
    // Wood lies in another building, rope in the storage behind an empty slot, and the last entry
    // is null, which the lookup has to step over. Id 0 must not match the empty slot.
    building.BuildingStateList = {State(41001, {{kWood, 1}}),
                                  State(MBuilding::kStorageBuildingItemId, {{0, 0}, {kRope, 2}}),
                                  nullptr};
    struct Case {
        int32_t id;
        bool stored;
    };
    for (Case c : {Case{kRope, true}, Case{kWood, false}, Case{kHook, false}, Case{0, false}})
        EXPECT_EQ(building.IsContainInStorage(c.id), c.stored) << c.id;
}

TEST_F(MBuildingTest, TheCraftRequireListsEveryUsedRecipePairInOrder) {
    MBuilding& building = *MBuilding::Instance();
    // This recipe comes from the rows of PlayerTest; only the one for rope is added here.
    std::optional<std::vector<Item>> piece = building.GetCreateCraftRequire(kPiece);
    ASSERT_TRUE(piece.has_value());
    ASSERT_EQ(piece->size(), 2u);
    EXPECT_EQ((*piece)[0].Id, kWood);
    EXPECT_EQ((*piece)[0].Count, 4);
    EXPECT_EQ((*piece)[1].Id, kRope);
    EXPECT_EQ((*piece)[1].Count, 2);

    // Pairs with an id count whatever their number; empty pairs are left out.
    std::optional<std::vector<Item>> gaps = building.GetCreateCraftRequire(kRope);
    ASSERT_TRUE(gaps.has_value());
    ASSERT_EQ(gaps->size(), 2u);
    // Index 1 holds recipe pair 2, because the unset pair 1 leaves no gap in the result.
    EXPECT_EQ((*gaps)[1].Id, kHook);
    EXPECT_EQ((*gaps)[1].Count, 0);

    // An item without a recipe gives no list at all, which differs from an empty one.
    EXPECT_FALSE(building.GetCreateCraftRequire(kWood).has_value());
}

}  // namespace
}  // namespace Game::Tidewend
