/*
 * Runs the building module together with a live manager and its grid: pieces are placed, saved and
 * restored, dismantled, destroyed and searched for free places. Each step has to keep three things
 * in agreement, namely the module's state list, the scene objects the states point to and the
 * occupied cells. A floor covers 5 x 5 cells of 0.6 units, so neighbours stand 3 units apart and
 * the tests expect 25 cells for each. The manager has to be started before a piece is placed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialize/JsonValue.h"
#include "game/building/BuildingFloor.h"
#include "game/inventory/ItemSlotExtension.h"
#include "tests/game/building/ShipTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::Vector3;

// Counts the cells of the whole map, so cells that a removed piece failed to give back are
// noticed.
int OccupiedCells(const BuildingManager& rManager) {
    int cells = 0;
    for (const GridData& cell : rManager.GridMap)
        cells += cell.State == EGridState::Building ? 1 : 0;
    return cells;
}

class MBuildingModuleTest : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        Watch(world.Events().OnStatAddItem, "stat");
        Watch(world.Events().OnTips, "tip");
    }

    bool Logged(const std::string& rLine) const {
        return std::find(log.begin(), log.end(), rLine) != log.end();
    }
};

// Saves a floor, a storage with contents and a running queue, and a piece whose item has no
// building row, then loads them into a fresh module. The unknown piece keeps its state but gets no
// object and takes no cells, so two of the three pieces fill 50 cells.
TEST_F(MBuildingModuleTest, TheShipComesBackFromTheModuleSaveWithSlotsAndQueue) {
    StartManager();
    Place(kFloorItem, {0.0f, 0.0f, 0.0f});
    MBuildingState& storage = Place(kStorageItem, {3.0f, 0.0f, 0.0f}, EBuildingRotation::Right);
    Place(kMissingItem, {6.0f, 0.0f, 0.0f});
    storage.InitSlotList();
    ASSERT_TRUE(storage.SlotList[0]->Fill(kWood, 3));
    ASSERT_TRUE(storage.SlotList[2]->Fill(kRing, 1));
    storage.SlotList[2]->DyData = std::make_shared<ItemDynamicData>();
    storage.SlotList[2]->DyData->Lv = 7;
    // Both orders join into one entry with Num 2, which is why a single entry is expected after
    // the restart.
    storage.CreateCraft(kPiece);
    storage.CreateCraft(kPiece);
    Frame(0.0);
    // Copied by value, as the state behind storage belongs to the module that Restart replaces.
    const int64_t started = storage.CreatingCraftItems[0]->StartTime;
    ASSERT_EQ(storage.CreatingCraftItems[0]->State, EItemSlotCreatingType::Creating);
    // Writes the save that is read from the preferences just below and loaded again after the
    // restart.
    Ship().OnDirtyUpdate();

    // The save keeps its shape: no manager, no run-time fields.
    tw::JsonValue json;
    const std::string text = tw::PlayerPrefs::GetString("MBuilding_Prefs", "");
    ASSERT_TRUE(tw::JsonValue::Parse(text, json, nullptr)) << text;
    ASSERT_EQ(json.Members().size(), 1u);
    EXPECT_NE(json.Find("BuildingStateList"), nullptr);

    Restart();
    GameBuildingManager& next = StartManager();
    MBuilding& ship = Ship();
    ASSERT_EQ(ship.BuildingStateList.size(), 3u);
    EXPECT_EQ(OccupiedCells(next), 2 * 25);
    const MBuildingState& floor = *ship.BuildingStateList[0];
    MBuildingState& back = *ship.BuildingStateList[1];
    ASSERT_NE(floor.BuildingObject.Get(), nullptr);
    ASSERT_NE(back.BuildingObject.Get(), nullptr);
    EXPECT_EQ(back.BuildingObject->GetTransform()->GetParent(), next.GetTransform());
    EXPECT_EQ(back.BuildingObject->GetTransform()->GetLocalPosition(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(back.BuildingObject->Rotation, EBuildingRotation::Right);
    EXPECT_EQ(ship.BuildingStateList[2]->BuildingObject.Get(), nullptr);
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Error,
                                 "MBuilding.DoRefreshBuildingObject => BuildingItemId:$40999 "
                                 "not found!"));
    ASSERT_EQ(back.SlotList.size(), 20u);
    EXPECT_EQ(back.SlotList[0]->ItemId, kWood);
    EXPECT_EQ(back.SlotList[0]->Count, 3);
    ASSERT_NE(back.SlotList[2]->DyData, nullptr);
    EXPECT_EQ(back.SlotList[2]->DyData->Lv, 7);
    ASSERT_EQ(back.CreatingCraftItems.size(), 1u);
    const ItemSlotCreating& entry = *back.CreatingCraftItems[0];
    // The owner must be the restored state, so loading has to link each entry anew.
    EXPECT_EQ(entry.Owner(), &back);
    EXPECT_EQ(entry.ItemId, kPiece);
    EXPECT_EQ(entry.Num, 2);
    EXPECT_EQ(entry.State, EItemSlotCreatingType::Creating);
    EXPECT_EQ(entry.StartTime, started);
    // The queue goes on by the wall clock after the restart.
    Frame(30.0);
    // Two units were queued, and 30 seconds finish just one of them.
    EXPECT_EQ(back.GetCreateCraft(kPiece, true)->Num, 1);
}

// Adding a piece must not rebuild those already there, so the first object has to be the same
// pointer afterwards. Each placement announces one change and marks the module for saving.
TEST_F(MBuildingModuleTest, APlacedPieceJoinsTheShipAndLeavesTheOthersAsTheyAre) {
    StartManager();
    // Starting the manager may already have announced changes, so counting begins after it.
    changed = 0;
    Building* first = Place(kFloorItem, {0.0f, 0.0f, 0.0f}).BuildingObject.Get();
    MBuildingState& second = Place(kFloorItem, {3.0f, 0.0f, 0.0f}, EBuildingRotation::Back);
    EXPECT_EQ(Ship().BuildingStateList[0]->BuildingObject.Get(), first);
    EXPECT_EQ(second.BuildingItemId, kFloorItem);
    EXPECT_EQ(second.Rotation, EBuildingRotation::Back);
    ASSERT_NE(second.BuildingObject.Get(), nullptr);
    EXPECT_FALSE(second.BuildingObject->TempBuilding);
    EXPECT_EQ(OccupiedCells(*manager), 2 * 25);
    EXPECT_EQ(changed, 2);
    EXPECT_TRUE(Ship().IsDirty());
    EXPECT_EQ(Ship().CalcBuildingNumFromItemId(kFloorItem), 2);
    EXPECT_TRUE(Ship().ContainFromBuildingItemId(kFloorItem));
    EXPECT_FALSE(Ship().ContainFromBuildingItemId(kNetItem));
}

// Both floors lie away from the origin, yet Min stays at zero. Max reaches the centre of the
// outermost cell, two cells from the middle of the floor: 9 + 2 x 0.6 = 10.2 in x and 6 + 1.2 =
// 7.2 in z.
TEST_F(MBuildingModuleTest, TheBoundsAlwaysHoldTheManagersOrigin) {
    StartManager();
    Place(kFloorItem, {6.0f, 0.0f, 6.0f});
    Place(kFloorItem, {9.0f, 0.0f, 6.0f});
    EXPECT_EQ(Ship().Min, Vector3::Zero());
    EXPECT_NEAR(Ship().Max.x, 10.2f, 1e-5f);
    EXPECT_NEAR(Ship().Max.z, 7.2f, 1e-5f);
}

TEST_F(MBuildingModuleTest, ARebuiltPieceGetsItsOwnMaterialsBack) {
    StartManager();
    MBuildingState& state = Place(kFloorItem, {0.0f, 0.0f, 0.0f});
    Building* piece = state.BuildingObject.Get();
    auto* renderer = piece->GetComponentInChildren<tw::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Noted before the tint, as this is the material the piece must show again after its return
    // from the pool.
    tw::Material* own = renderer->GetSharedMaterial();
    // The piece goes back to its pool still tinted, as a ghost would.
    piece->ReplaceMaterial(tw::Material::Create());
    // Takes the piece off the ship by hand while its state stays in the list. The handlers are
    // cleared first, so that the old link to the ship does not go into the pool with the piece.
    state.Destructible->OnDied.Clear();
    manager->OnDestroyBuilding(piece);
    map->TFree(piece);
    // With no object set, the refresh treats the state as not yet built and takes a piece from the
    // pool for it.
    state.BuildingObject = nullptr;
    state.Destructible = nullptr;
    Ship().DoRefreshBuildingObject();
    ASSERT_EQ(state.BuildingObject.Get(), piece) << "the warm pool gives the same piece";
    EXPECT_EQ(renderer->GetSharedMaterial(), own);
}

// Once the floor at x = 3 is taken out, the one at x = 6 moves into its index, and a walk that
// simply stepped on would miss it. Two removals make one announcement, and the bounds are worked
// out from the floors that remain, so Max.x is again 9 + 1.2 = 10.2.
TEST_F(MBuildingModuleTest, TheRemovalWalkTakesNeighboursInARow) {
    StartManager();
    for (float x : {0.0f, 3.0f, 6.0f, 9.0f})
        Place(kFloorItem, {x, 0.0f, 0.0f});
    changed = 0;
    Ship().RemoveAndRefresh([](MBuildingState& rState) {
        return rState.Position.x == 3.0f || rState.Position.x == 6.0f;
    });
    ASSERT_EQ(Ship().BuildingStateList.size(), 2u);
    EXPECT_EQ(Ship().BuildingStateList[0]->Position.x, 0.0f);
    EXPECT_EQ(Ship().BuildingStateList[1]->Position.x, 9.0f);
    EXPECT_EQ(OccupiedCells(*manager), 2 * 25);
    EXPECT_NEAR(Ship().Max.x, 10.2f, 1e-5f);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(Ship().IsDirty());
}

// A floor gives back 2 wood and 1 rope. With 50 wood the pack is full, so the floor still goes but
// both ingredients land on the ground, one drop for each. A piece without a recipe disappears with
// nothing in return.
TEST_F(MBuildingModuleTest, ADismantledPieceGivesItsRecipeBack) {
    struct Case {
        const char* name;
        int32_t item;
        bool fullPack;
        int32_t wood;  // in the pack afterwards
        int32_t rope;
        size_t drops;  // dropped in front of the player
    };
    const Case cases[] = {
        {"the recipe fits", kFloorItem, false, 2, 1, 0},
        {"what does not fit is dropped", kFloorItem, true, 50, 0, 2},
        {"no recipe, nothing back", kNetItem, false, 0, 0, 0},
    };
    StartManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is shared by all cases, so wood and rope left from the one before would spoil
        // the counts.
        for (int32_t id : {kWood, kRope}) {
            if (const int32_t count = Player().GetItemCount(id, false); count > 0)
                Player().RemoveItem({Item(id, count)}, false);
        }
        if (c.fullPack)
            FillPack();
        MBuildingState& state = Place(c.item, {0.0f, 0.0f, 0.0f});
        Building* piece = state.BuildingObject.Get();
        ASSERT_NE(piece, nullptr);
        // Drops of earlier cases may still lie around, so only the increase is compared.
        const size_t drops = ActiveDrops();
        log.clear();
        EXPECT_TRUE(Ship().DoRecoveryBuilding(piece));
        EXPECT_TRUE(Ship().BuildingStateList.empty());
        EXPECT_EQ(OccupiedCells(*manager), 0);
        EXPECT_EQ(Player().GetItemCount(kWood, false), c.wood);
        EXPECT_EQ(Player().GetItemCount(kRope, false), c.rope);
        EXPECT_EQ(ActiveDrops() - drops, c.drops);
        EXPECT_FALSE(Logged("stat 10001 2")) << "no statistics";
    }
}

// Contents decide how a full pack is treated: a plain floor is dismantled and its refund dropped,
// whereas a filled storage refuses. Once there is room, stored items move over, waiting units turn
// back into ingredients and finished ones come out as the item itself.
TEST_F(MBuildingModuleTest, ADismantledStorageEmptiesIntoThePackOrStays) {
    StartManager();
    MBuildingState& storage = Place(kStorageItem, {0.0f, 0.0f, 0.0f});
    storage.InitSlotList();
    ASSERT_TRUE(storage.SlotList[0]->Fill(kWood, 3));
    ASSERT_TRUE(storage.SlotList[1]->Fill(kRing, 1));
    auto data = std::make_shared<ItemDynamicData>();
    storage.SlotList[1]->DyData = data;
    storage.CreateCraft(kPiece);
    storage.CreateCraft(kPiece);
    // Put in by hand as Finished, so that the queue holds a completed unit beside the two waiting
    // ones without any time passing.
    auto done = std::make_shared<ItemSlotCreating>();
    done->ItemId = kPiece;
    done->Num = 1;
    done->State = EItemSlotCreatingType::Finished;
    storage.CreatingCraftItems.push_back(done);
    Building* piece = storage.BuildingObject.Get();

    // A full pack: only the tip, the piece and its contents stay.
    Item wood(kWood, 45);
    // With 45 wood, five fewer than fill the pack, some of the contents could still fit. The count
    // of 3 in the storage afterwards shows that nothing is moved in part.
    Player().AddItem(wood, true);
    log.clear();
    EXPECT_FALSE(Ship().DoRecoveryBuilding(piece));
    EXPECT_EQ(log, (std::vector<std::string>{"tip 背包空间不足!!!"}));
    ASSERT_EQ(Ship().BuildingStateList.size(), 1u);
    EXPECT_EQ(storage.SlotList[0]->Count, 3);
    EXPECT_EQ(Player().GetItemCount(kWood, false), 45);

    Player().RemoveItem({Item(kWood, 45)}, false);
    EXPECT_TRUE(Ship().DoRecoveryBuilding(piece));
    EXPECT_TRUE(Ship().BuildingStateList.empty());
    // 3 stored, 2 x 4 for the queued pieces, 4 for the storage itself.
    EXPECT_EQ(Player().GetItemCount(kWood, false), 15);
    EXPECT_EQ(Player().GetItemCount(kRope, false), 4);
    EXPECT_EQ(Player().GetItemCount(kPiece, false), 1);
    ItemSlot* ring = ItemSlotExtension::FindFromItemId(Player().PocketSlotList, kRing);
    ASSERT_NE(ring, nullptr);
    // The ring must arrive with the same data object and not with a copy or none.
    EXPECT_EQ(ring->DyData, data);
}

// Raises the death event directly, as if the piece had been broken. The ship's handler then drops
// the state and frees the cells, but unlike dismantling it returns none of the recipe.
TEST_F(MBuildingModuleTest, ADestroyedPieceGivesNothingBack) {
    StartManager();
    MBuildingState& state = Place(kFloorItem, {0.0f, 0.0f, 0.0f});
    DestructibleBuildingComponent* destructible = state.Destructible.Get();
    destructible->OnDied.Invoke(nullptr, destructible);
    EXPECT_TRUE(Ship().BuildingStateList.empty());
    EXPECT_EQ(Player().GetItemCount(kWood, false), 0);
    EXPECT_EQ(OccupiedCells(*manager), 0);
}

// The floors at x = 6 and z = -6 both lie 6 units from the origin, so the order of placing decides
// between them. The aim is one floor width beside the chosen one, on the first free side, which
// here gives (6, 0, -3).
TEST_F(MBuildingModuleTest, TheSharkAimsBesideTheFarthestFloorOfTheLowestStorey) {
    StartManager();
    Vector3 target;
    Place(kFloorItem, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Ship().GetFarBuilding(target)) << "a single piece";
    Place(kFloorItem, {3.0f, 0.0f, 0.0f});
    Place(kFloorItem, {6.0f, 0.0f, 0.0f});
    Place(kFloorItem, {0.0f, 0.0f, -6.0f});  // as far: the first one wins
    Place(kNetItem, {9.0f, 0.0f, 0.0f});     // farther, but no plain floor
    Place(kFloorItem, {0.0f, 3.0f, 9.0f});   // farther, but upstairs
    ASSERT_TRUE(Ship().GetFarBuilding(target));
    // Beside (6, 0, 0): -x holds a floor, +x the net, -z is free.
    EXPECT_NEAR(target.x, 6.0f, 1e-5f);
    EXPECT_NEAR(target.y, 0.0f, 1e-5f);
    EXPECT_NEAR(target.z, -3.0f, 1e-5f);
}

// The search starts from the 5 x 5 section that holds the given point. For x = -1.2 that is cell
// -1.2 / 0.6 = -2, and -2 / 5 cut toward zero is section 0, where rounding down would give -1. Its
// neighbour at x = -3 is taken, so the one at x = 3 is returned.
TEST_F(MBuildingModuleTest, AnEmptyPlaceIsFoundAroundTheFloorsSection) {
    StartManager();
    MBuildingState& origin = Place(kFloorItem, {0.0f, 0.0f, 0.0f});
    Place(kFloorItem, {-3.0f, 0.0f, 0.0f});
    // The cast to a reference throws if the piece is no BuildingFloor, so a wrong prefab ends the
    // test here.
    auto& floor = dynamic_cast<BuildingFloor&>(*origin.BuildingObject.Get());
    // Cell -2 lies in the section of cell 0 (toward zero), whose -x neighbour is taken.
    Vector3 place = floor.GetEmptyPosition({-1.2f, 0.0f, 0.0f}, *manager);
    EXPECT_NEAR(place.x, 3.0f, 1e-5f);
    EXPECT_NEAR(place.z, 0.0f, 1e-5f);
    for (const auto& [x, z] : std::vector<std::pair<float, float>>{
             {3, 0}, {0, -3}, {0, 3}, {-3, -3}, {3, 3}, {-3, 3}, {3, -3}})
        Place(kFloorItem, {x, 0.0f, z});
    // The seven new floors and the one at x = -3 close the whole ring. The result is then the
    // occupied section's own position, so a caller cannot take every returned place as free.
    place = floor.GetEmptyPosition({0.0f, 0.0f, 0.0f}, *manager);
    EXPECT_EQ(place, Vector3::Zero()) << "all eight taken: the section itself";
}

}  // namespace
}  // namespace Game::Tidewend
