/*
 * Checks the building section of the state dump against a small ship: a floor, a storage piece
 * with one queued craft, and a net that has caught a barrel. Queues and nets refer to their piece
 * by its index in the pieces list, so the order of the Place calls decides the expected numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShipBuildingState.h"
#include "engine/app/StateDump.h"
#include "tests/game/building/ShipTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

class ShipBuildingStateTest : public ShipTest {};

// Unpacks a JSON array so that cells and item lists can be compared whole with a vector.
std::vector<int64_t> Ints(const tw::JsonValue& rArray) {
    std::vector<int64_t> values;
    for (const tw::JsonValue& value : rArray.Items())
        values.push_back(value.GetInt());
    return values;
}

TEST_F(ShipBuildingStateTest, TheSectionListsPiecesQueuesAndEachNetsCatch) {
    MBuilding::GInstance = {};
    EXPECT_TRUE(ShipBuildingState::Collect().IsNull()) << "no module, no section";

    StartManager();
    Place(kFloorItem, {0.0f, 0.0f, 0.0f});
    MBuildingState& storage = Place(kStorageItem, {3.0f, 0.6f, -3.0f}, EBuildingRotation::Left);
    MBuildingState& netState = Place(kNetItem, {0.0f, 0.0f, 3.0f});
    storage.CreateCraft(kPiece);
    Frame(0.0);
    auto* net = dynamic_cast<BuildingShoujiwang*>(netState.BuildingObject.Get());
    ASSERT_NE(net, nullptr);
    net->OnHookFloating(Barrel({0.0f, 0.0f, 6.0f}, {Item(kRope, 2)}));

    const tw::JsonValue section = ShipBuildingState::Collect();
    const tw::JsonValue& pieces = *section.Find("pieces");
    ASSERT_EQ(pieces.Items().size(), 3u);
    const tw::JsonValue& second = pieces.Items()[1];
    EXPECT_EQ(second.Find("item")->GetInt(), kStorageItem);
    // A cell is 0.6 wide: the storage at (3, 0.6, -3) gives 3 / 0.6 = 5, 0.6 / 0.6 = 1 and -3 /
    // 0.6 = -5.
    EXPECT_EQ(Ints(*second.Find("cell")), (std::vector<int64_t>{5, 1, -5}));
    EXPECT_EQ(second.Find("rotation")->GetInt(), 4);
    EXPECT_EQ(section.Find("tracks")->GetInt(), 0);
    const tw::JsonValue& queues = *section.Find("queues");
    ASSERT_EQ(queues.Items().size(), 1u);
    // The storage was placed second, hence index 1; the net was third, hence 2 below.
    EXPECT_EQ(queues.Items()[0].Find("piece")->GetInt(), 1);
    const tw::JsonValue& entry = queues.Items()[0].Find("entries")->Items()[0];
    EXPECT_EQ(entry.Find("ItemId")->GetInt(), kPiece);
    EXPECT_EQ(entry.Find("State")->GetInt(), 1);
    const tw::JsonValue& nets = *section.Find("nets");
    ASSERT_EQ(nets.Items().size(), 1u);
    EXPECT_EQ(nets.Items()[0].Find("piece")->GetInt(), 2);
    EXPECT_EQ(nets.Items()[0].Find("caught")->GetInt(), 1);
    // The barrel held two ropes, yet the list has the item's id once and no amount, while caught
    // counts the barrel.
    EXPECT_EQ(Ints(*nets.Items()[0].Find("items")), (std::vector<int64_t>{kRope}));

    ShipBuildingState::Register();
    EXPECT_NE(tw::StateDump::Text(tw::StateDump::Collect()).find("building"), std::string::npos);
    // The dump's sections are registered statically, so this one is removed again to keep it out
    // of later tests.
    tw::StateDump::Unregister(ShipBuildingState::kSection);
}

}  // namespace
}  // namespace Game::Tidewend
