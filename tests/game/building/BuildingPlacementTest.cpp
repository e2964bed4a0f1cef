/*
 * Checks where a piece lands when the player points at a spot on the grid. The fixture registers a
 * floor and an anchor with a manager, and the tests then ask unregistered pieces for
 * AdjustValidPosition with a point and a snapped flag. Facilities take the centre of the section
 * under the point, pillars take a single cell, and floors keep the point as it is. The flag tells
 * whether a facility found a floor beneath it; the other two kinds leave it alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/building/BuildingAlgenFloor.h"
#include "game/building/BuildingAnchor.h"
#include "game/building/BuildingFloor.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingPillar.h"

namespace Game::Tidewend {
namespace {

using tw::Vector3;

// A manager with a floor section at cell (0, 0, 0) and an anchor section at (5, 0, 0).
class BuildingPlacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manager = tw::GameObject::Create("BuildingRoot")->AddComponent<BuildingManager>();
        manager->InializeGridMap(20);
        Place<BuildingFloor>({0.0f, 0.0f, 0.0f});
        // Cells are 0.6 wide, so x = 3.0 is cell 5, and this section covers cells 3 to 7, right
        // beside the floor's -2 to 2.
        Place<BuildingAnchor>({3.0f, 0.0f, 0.0f});
    }
    void TearDown() override { tw::Object::DestroyImmediate(manager->GetGameObject()); }

    // Makes a piece with the given footprint but does not tell the manager, so it can be asked for
    // a position without taking up any cells.
    template <class T>
    T& Piece(Vector3Int rMin, Vector3Int rMax) {
        T* piece = tw::GameObject::Create("Piece", manager->GetTransform())->AddComponent<T>();
        piece->Min = rMin;
        piece->Max = rMax;
        return *piece;
    }

    template <class T>
    void Place(Vector3 rAt) {
        T& piece = Piece<T>({-2, 0, -2}, {2, 0, 2});
        // The position comes before OnCreateBuilding, so the piece already stands in its section
        // when the manager hears of it.
        piece.GetTransform()->SetLocalPosition(rAt);
        manager->OnCreateBuilding(&piece);
    }

    BuildingManager* manager = nullptr;
};

struct AlignCase {
    const char* name;
    Vector3 point;
    Vector3 placed;
    bool snapped;
};

class AlignFloorTest : public BuildingPlacementTest,
                       public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignFloorTest, TakesTheSectionOfThePointOneCellAboveItsBase) {
    const AlignCase& c = GetParam();
    BuildingAlgenFloor& storage = Piece<BuildingAlgenFloor>({-1, 0, -1}, {1, 1, 1});
    storage.AlignFloor = true;
    // Both starting values are tried because the flag must be written either way: a stale true has
    // to be cleared over water, not merely left.
    for (bool before : {false, true}) {
        bool snapped = before;
        const Vector3 placed = storage.AdjustValidPosition(c.point, snapped, *manager);
        EXPECT_FLOAT_EQ(placed.x, c.placed.x);
        EXPECT_FLOAT_EQ(placed.y, c.placed.y);
        EXPECT_FLOAT_EQ(placed.z, c.placed.z);
        EXPECT_EQ(snapped, c.snapped) << "snapped before: " << before;
    }
}

// Sections are five cells, 3.0, wide: x = 1.2 is cell 2 and still belongs to the centre at 0,
// while 1.8 is cell 3 and goes to the centre at 3.0. Storeys are 3.0 high as well, and the result
// lies 0.6 above the storey's base: y = 3.31 gives 3.6, and y = -0.9 floors down to the storey at
// -3.0 and gives -2.4.
INSTANTIATE_TEST_SUITE_P(
    Sections, AlignFloorTest,
    ::testing::Values(
        AlignCase{"InsideTheFloorsSection", {0.6f, 0.9f, -0.6f}, {0.0f, 0.6f, 0.0f}, true},
        AlignCase{"CellTwoIsStillTheSection", {1.2f, 0.31f, 1.2f}, {0.0f, 0.6f, 0.0f}, true},
        AlignCase{"CellMinusTwoIsStillTheSection", {-1.2f, 0.31f, -1.2f}, {0.0f, 0.6f, 0.0f}, true},
        AlignCase{
            "CellThreeAboveAnAnchorIsNoFloor", {1.8f, 0.31f, 0.0f}, {3.0f, 0.6f, 0.0f}, false},
        AlignCase{"CellMinusThreeOverOpenWater", {-1.8f, 0.31f, 0.0f}, {-3.0f, 0.6f, 0.0f}, false},
        AlignCase{"UpperStoreyHasNoFloor", {0.0f, 3.31f, 0.0f}, {0.0f, 3.6f, 0.0f}, false},
        AlignCase{"BelowTheDeckFloorsDown", {0.0f, -0.9f, 0.0f}, {0.0f, -2.4f, 0.0f}, false}),
    [](const ::testing::TestParamInfo<AlignCase>& rInfo) { return rInfo.param.name; });

struct AdjustCase {
    const char* name;
    bool inFloor;
    Vector3 placed;
};

class AdjustValidPositionTest : public BuildingPlacementTest,
                                public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(AdjustValidPositionTest, TakesTheCellAboveThePointAndLeavesTheFlag) {
    const AdjustCase& c = GetParam();
    BuildingPillar& piece = Piece<BuildingPillar>({0, 0, 0}, {0, 3, 0});
    piece.InFloorBuilding = c.inFloor;
    bool snapped = false;
    // On the grid x = 0.7 falls in cell 1, which is 0.6, and z = -0.1 in cell -1, which is -0.6.
    // The negative z tells flooring from rounding or cutting towards zero, both of which would
    // give 0.
    const Vector3 placed = piece.AdjustValidPosition({0.7f, 0.31f, -0.1f}, snapped, *manager);
    EXPECT_FLOAT_EQ(placed.x, c.placed.x);
    EXPECT_FLOAT_EQ(placed.y, c.placed.y);
    EXPECT_FLOAT_EQ(placed.z, c.placed.z);
    EXPECT_FALSE(snapped);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AdjustValidPositionTest,
    ::testing::Values(AdjustCase{"OnTheGridFlooredPerAxis", false, {0.6f, 0.6f, -0.6f}},
                      AdjustCase{"StandingOnPiecesKeepsXAndZ", true, {0.7f, 0.6f, -0.1f}}),
    [](const ::testing::TestParamInfo<AdjustCase>& rInfo) { return rInfo.param.name; });

TEST_F(BuildingPlacementTest, AFloorGoesExactlyWhereThePointIs) {
    BuildingFloor& floor = Piece<BuildingFloor>({-2, 0, -2}, {2, 0, 2});
    // Set on purpose: a floor ignores the flag that makes a facility snap to a section.
    floor.AlignFloor = true;
    bool snapped = false;
    EXPECT_EQ(floor.AdjustValidPosition({0.7f, 0.31f, -0.1f}, snapped, *manager),
              Vector3(0.7f, 0.31f, -0.1f));
    EXPECT_FALSE(snapped);
}

}  // namespace
}  // namespace Game::Tidewend
