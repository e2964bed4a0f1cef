/*
 * Asks the manager what kind of piece stands on a cell. The fixture fills seven separate cells
 * with one piece of each class. CheckBuildingType then compares the occupant with a given class,
 * either exactly or counting subclasses, while GetBuildingType returns the occupant's run-time
 * type. A free cell and a place outside the map give the same answer in both: false, or null.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/TypeInfo.h"
#include "game/building/BuildingAlgenFloor.h"
#include "game/building/BuildingAnchor.h"
#include "game/building/BuildingFloor.h"
#include "game/building/BuildingLadder.h"
#include "game/building/BuildingPillar.h"
#include "game/building/BuildingShoujiwang.h"
#include "game/building/BuildingWall.h"
#include "tests/game/building/GridFixture.h"

namespace Game::Tidewend {
namespace {

// One single-cell piece of each kind, a cell apart, and a free cell.
constexpr Vector3Int kFloorAt{0, 0, 0};
constexpr Vector3Int kAnchorAt{2, 0, 0};
constexpr Vector3Int kNetAt{4, 0, 0};
constexpr Vector3Int kWallAt{0, 0, 2};
constexpr Vector3Int kAlgenAt{2, 0, 2};
constexpr Vector3Int kLadderAt{4, 0, 2};
constexpr Vector3Int kPillarAt{0, 2, 0};
constexpr Vector3Int kFreeAt{6, 0, 6};
constexpr Vector3Int kOutsideAt{10, 0, 0};

using Check = bool (*)(BuildingManager&, const Vector3Int&, bool);

// The cell asked for is the sum of start and offset: for the net at x = 4 the query starts at 3
// and adds 1.
template <class T>
bool Is(BuildingManager& rManager, const Vector3Int& rAt, bool bInherit) {
    // Reached through an offset, as the track rules ask.
    return rManager.CheckBuildingType<T>({rAt.x - 1, rAt.y, rAt.z}, 1, 0, 0, bInherit);
}

// A row with exact true has inherited true as well, since a class counts as its own subclass here.
struct KindCase {
    const char* name;
    Vector3Int at;
    Check check;
    bool exact;
    bool inherited;
};

class BuildingTypeTest : public Testing::GridTest {
  protected:
    void SetUp() override {
        // Has to run first, because Place uses the manager.
        GridTest::SetUp();
        Place<BuildingFloor>(kFloorAt);
        Place<BuildingAnchor>(kAnchorAt);
        Place<BuildingShoujiwang>(kNetAt);
        Place<BuildingWall>(kWallAt);
        Place<BuildingAlgenFloor>(kAlgenAt);
        Place<BuildingLadder>(kLadderAt);
        Place<BuildingPillar>(kPillarAt);
        // Stops the test at once if a piece was refused or two share a cell; the kind checks would
        // otherwise fail for a misleading reason.
        ASSERT_EQ(Occupied(), 7);
    }
    template <class T>
    void Place(const Vector3Int& rAt) {
        // Zero extents on both sides give a footprint of one cell. The position is that cell's
        // centre, such as 4 * 0.6 = 2.4, so it converts back to the same cell.
        T& piece = Piece<T>({0, 0, 0}, {0, 0, 0}, BuildingManager::GPositionToPosition(rAt));
        manager->OnCreateBuilding(&piece);
    }
};

class BuildingKindTest : public BuildingTypeTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BuildingKindTest, ExactlyOrAsASubclass) {
    const KindCase& c = GetParam();
    EXPECT_EQ(c.check(*manager, c.at, false), c.exact) << "exact";
    EXPECT_EQ(c.check(*manager, c.at, true), c.inherited) << "inherited";
}

// Inheritance counts in one direction only: a ladder passes as a BuildingAlgenFloor, but a
// BuildingAlgenFloor does not pass as a ladder.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BuildingKindTest,
    ::testing::Values(
        KindCase{"FloorIsAFloor", kFloorAt, &Is<BuildingFloor>, true, true},
        KindCase{"NetIsAFloorOnlyByInheritance", kNetAt, &Is<BuildingFloor>, false, true},
        KindCase{"AnchorIsAFloorOnlyByInheritance", kAnchorAt, &Is<BuildingFloor>, false, true},
        KindCase{"NetIsANet", kNetAt, &Is<BuildingShoujiwang>, true, true},
        KindCase{"FloorIsNoNet", kFloorAt, &Is<BuildingShoujiwang>, false, false},
        KindCase{"WallIsNoFloor", kWallAt, &Is<BuildingFloor>, false, false},
        KindCase{"LadderStandsOnAFloorByInheritance", kLadderAt, &Is<BuildingAlgenFloor>, false,
                 true},
        KindCase{"AlgenFloorIsNoLadder", kAlgenAt, &Is<BuildingLadder>, false, false},
        KindCase{"PillarIsABuildingByInheritance", kPillarAt, &Is<Building>, false, true},
        KindCase{"FreeCellIsNothing", kFreeAt, &Is<Building>, false, false},
        KindCase{"OutsideTheMapIsNothing", kOutsideAt, &Is<Building>, false, false}),
    [](const auto& rInfo) { return std::string(rInfo.param.name); });

// Holds the function that yields the type, which the test calls for each row.
struct TypeCase {
    const char* name;
    Vector3Int at;
    const tw::TypeInfo* (*type)();
};

TEST_F(BuildingTypeTest, TheKindIsTheRunTimeClassOfTheOccupant) {
    const TypeCase cases[] = {
        {"Floor", kFloorAt, &tw::TypeOf<BuildingFloor>},
        {"Net", kNetAt, &tw::TypeOf<BuildingShoujiwang>},
        {"Anchor", kAnchorAt, &tw::TypeOf<BuildingAnchor>},
        {"Ladder", kLadderAt, &tw::TypeOf<BuildingLadder>},
        {"Pillar", kPillarAt, &tw::TypeOf<BuildingPillar>},
    };
    for (const TypeCase& c : cases) {
        // Null is also the answer for an empty cell, so an unregistered class would compare equal
        // to a missing piece and hide the mistake.
        ASSERT_NE(c.type(), nullptr) << c.name << " is registered";
        EXPECT_EQ(manager->GetBuildingType(c.at, 0, 0, 0), c.type()) << c.name;
    }
    EXPECT_EQ(manager->GetBuildingType(kFreeAt, 0, 0, 0), nullptr);
    // The start cell is occupied, but the offset moves the query to z = 20, so the range check
    // must apply to the sum.
    EXPECT_EQ(manager->GetBuildingType(kNetAt, 0, 0, 20), nullptr) << "outside the map";
    EXPECT_EQ(manager->GetBuilding(kNetAt, 0, 0, 0)->GetGridPosition(), kNetAt);
}

}  // namespace
}  // namespace Game::Tidewend
