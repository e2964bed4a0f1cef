/*
 * Checks the building grid: how positions become cells, which cells a turned piece covers, and how
 * cells are filled and freed. A piece from the fixture takes its cells in OnCreateBuilding and
 * gives them back in OnDestroyBuilding, while Occupied counts the filled ones. Each cell remembers
 * its occupant, and freeing relies on that, so pieces that overlap cannot release each other's
 * cells. Rotation, bounds and the search by ray are covered as well. A cell is 0.6 units wide,
 * with its centre on a multiple of that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "game/building/BuildingShoujiwang.h"
#include "tests/game/building/GridFixture.h"

namespace Game::Tidewend {
namespace {

using Testing::GridTest;

// Log texts the tests look for, so a change of wording in the manager has to be made here too.
// kTaken is logged for a cell that a forced fill finds occupied, kNotFree when a whole piece is
// refused, and kFreeMismatch for a cell that does not hold the piece being freed.
const char* const kTaken = "建筑物放在了不能放置得地方!!";
const char* const kNotFree = "建筑物不能放置到该位置";
const char* const kFreeMismatch = "移除建筑时遇见建筑占用格子错误情况";

// Works for any row type with a name member. The test framework accepts only letters, digits and
// underscores in these names and wants them unique within a suite.
template <class T>
std::string NameOf(const ::testing::TestParamInfo<T>& rInfo) {
    return rInfo.param.name;
}

struct CellCase {
    const char* name;
    float local;
    int32_t cell;
};

class CellConversionTest : public ::testing::TestWithParam<CellCase> {};

// The halves decide the rule: 0.3 / 0.6 is 0.5 and gives cell 0, where rounding away from zero
// would give 1.
TEST_P(CellConversionTest, RoundsToTheNearestCellWithHalvesToEven) {
    const CellCase& c = GetParam();
    // The same value goes in on all three axes, so each must round alike.
    const Vector3Int g = BuildingManager::PositionToGPosition({c.local, c.local, c.local});
    EXPECT_EQ(g, (Vector3Int{c.cell, c.cell, c.cell}));
}

// In single precision 0.9 / 0.6 falls just below 1.5 and 1.5 / 0.6 just below 2.5.
INSTANTIATE_TEST_SUITE_P(Cells, CellConversionTest,
                         ::testing::Values(CellCase{"HalfRoundsDownToEvenZero", 0.3f, 0},
                                           CellCase{"PointNineIsOneCell", 0.9f, 1},
                                           CellCase{"TwoAndAHalfRoundsToTwo", 1.5f, 2},
                                           CellCase{"NegativeHalfRoundsToZero", -0.3f, 0},
                                           CellCase{"OneCell", 0.6f, 1},
                                           CellCase{"ThreeUnitsAreFiveCells", 3.0f, 5},
                                           CellCase{"NegativeSection", -3.0f, -5}),
                         NameOf<CellCase>);

// The lowest cell is minus half the size, rounded towards zero: 20 cells run from -10 to 9, and 21
// from -10 to 10. Only an odd size is symmetric about cell 0.
struct RangeCase {
    const char* name;
    int32_t size;
    int32_t lowest;
    int32_t highest;
};

class GridRangeTest : public GridTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(GridRangeTest, OnlyTheMapsCellsExist) {
    const RangeCase& c = GetParam();
    // Replaces the map the fixture made, so the ranges below depend on this size alone.
    manager->InializeGridMap(c.size);
    EXPECT_EQ(manager->GridMap.size(), static_cast<size_t>(c.size * c.size * c.size));
    for (const int32_t v : {c.lowest, c.highest}) {
        EXPECT_NE(manager->GetGridDataFromGPosition({v, v, v}), nullptr) << v;
        EXPECT_TRUE(manager->IsValidIndex(manager->GPositionToIndex({v, v, v})));
    }
    // Each of the three lookups leaves the map on a different axis, with the other two coordinates
    // valid, so a missing check on one axis shows.
    EXPECT_EQ(manager->GetGridDataFromGPosition({c.lowest - 1, 0, 0}), nullptr);
    EXPECT_EQ(manager->GetGridDataFromGPosition({0, c.highest + 1, 0}), nullptr);
    EXPECT_EQ(manager->GetGridDataFromGPosition({0, 0, c.highest + 1}), nullptr);
    // An index is the cell minus the lowest cell. For size 20, cell (-10, 0, 9) becomes (0, 10,
    // 19), and the reverse conversion has to return it.
    EXPECT_EQ(manager->GPositionToIndex({c.lowest, 0, c.highest}),
              (Vector3Int{0, -c.lowest, c.size - 1}));
    EXPECT_EQ(manager->IndexToGPosition({0, -c.lowest, c.size - 1}),
              (Vector3Int{c.lowest, 0, c.highest}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GridRangeTest,
                         ::testing::Values(RangeCase{"EvenTwenty", 20, -10, 9},
                                           RangeCase{"OddTwentyOne", 21, -10, 10}),
                         NameOf<RangeCase>);

// Only the position is subtracted: 13 - 10 = 3 units, which is cell 5 on x. If the 90 degree turn
// were undone as well, those 3 units would land on z.
TEST_F(GridTest, WorldPositionsLoseOnlyTheManagersPosition) {
    manager->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    manager->GetTransform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_EQ(manager->WorldPositionToGPosition({13.0f, 0.6f, 0.0f}), (Vector3Int{5, 1, 0}));
    EXPECT_EQ(BuildingManager::GPositionToPosition({5, -1, 0}), tw::Vector3(3.0f, -0.6f, 0.0f));
}

// The height range comes from min and max directly, since a turn about the vertical axis leaves it
// alone.
struct FootprintCase {
    const char* name;
    Vector3Int min;
    Vector3Int max;
    EBuildingRotation rotation;
    // Expected ranges, inclusive.
    int32_t x0, x1, z0, z1;
};

class FootprintTest : public GridTest, public ::testing::WithParamInterface<FootprintCase> {};

// The lists are compared element by element, so the order of the visit is checked along with the
// cells: x outermost, then y, then z.
TEST_P(FootprintTest, CellsGoXThenYThenZWithLeftAndRightSwappingXAndZ) {
    const FootprintCase& c = GetParam();
    Building& piece = Piece(c.min, c.max, {});
    std::vector<Vector3Int> expected;
    for (int32_t x = c.x0; x <= c.x1; ++x) {
        for (int32_t y = c.min.y; y <= c.max.y; ++y) {
            for (int32_t z = c.z0; z <= c.z1; ++z)
                expected.push_back({x, y, z});
        }
    }
    EXPECT_EQ(Footprint(piece, c.rotation), expected);
}

// Five cells by three, so swapping x and z changes the result; a square floor would look the same
// either way.
constexpr Vector3Int kSlabMin{-2, 0, -1};
constexpr Vector3Int kSlabMax{2, 0, 1};
constexpr Vector3Int kWallMin{-2, 0, 0};
constexpr Vector3Int kWallMax{2, 3, 0};
// Lies to one side of the origin on x and z, which tells swapping from mirroring. Turned Left, x 0
// to 1 and z 1 to 3 become x 1 to 3 and z 0 to 1, all still positive.
constexpr Vector3Int kStepMin{0, -1, 1};
constexpr Vector3Int kStepMax{1, 0, 3};

INSTANTIATE_TEST_SUITE_P(
    Rotations, FootprintTest,
    ::testing::Values(
        FootprintCase{"SlabForward", kSlabMin, kSlabMax, EBuildingRotation::Forward, -2, 2, -1, 1},
        FootprintCase{"SlabNone", kSlabMin, kSlabMax, EBuildingRotation::None, -2, 2, -1, 1},
        FootprintCase{"SlabRight", kSlabMin, kSlabMax, EBuildingRotation::Right, -1, 1, -2, 2},
        FootprintCase{"SlabBack", kSlabMin, kSlabMax, EBuildingRotation::Back, -2, 2, -1, 1},
        FootprintCase{"SlabLeft", kSlabMin, kSlabMax, EBuildingRotation::Left, -1, 1, -2, 2},
        FootprintCase{"WallForward", kWallMin, kWallMax, EBuildingRotation::Forward, -2, 2, 0, 0},
        FootprintCase{"WallRight", kWallMin, kWallMax, EBuildingRotation::Right, 0, 0, -2, 2},
        // Off-centre extents swap with their signs kept, not mirrored.
        FootprintCase{"OffCentreBack", kStepMin, kStepMax, EBuildingRotation::Back, 0, 1, 1, 3},
        FootprintCase{"OffCentreLeft", kStepMin, kStepMax, EBuildingRotation::Left, 1, 3, 0, 1}),
    NameOf<FootprintCase>);

TEST_F(GridTest, TheVisitStopsAtTheFirstFalseAndNeedsAVisitor) {
    Building& piece = Piece(kSlabMin, kSlabMax, {});
    int visits = 0;
    BuildingManager::DoForeachBuildingGrid(piece, {0, 0, 0}, EBuildingRotation::Forward,
                                           [&](Building&, const Vector3Int&) {
                                               // Counted before the decision, so the visit that
                                               // returns false is included: 3 calls out of the
                                               // slab's 15 cells.
                                               ++visits;
                                               return visits < 3;
                                           });
    EXPECT_EQ(visits, 3);
    // An empty visitor must be noticed before the first cell, as calling an empty function object
    // would throw.
    BuildingManager::DoForeachBuildingGrid(piece, {0, 0, 0}, EBuildingRotation::Forward, {});
}

// The position 3.0 is cell 5, so the piece covers x 3 to 7 and z -2 to 2, which is 5 * 5 = 25
// cells. Offset 2 reaches its last column and offset 3 is just outside.
TEST_F(GridTest, APieceFillsItsCellsAndFreesThem) {
    Building& piece = Piece({-2, 0, -2}, {2, 0, 2}, {3.0f, 0.0f, 0.0f});
    manager->OnCreateBuilding(&piece);
    EXPECT_EQ(Occupied(), 25);
    EXPECT_EQ(manager->GetBuilding({5, 0, 0}, 2, 0, 2), &piece);
    EXPECT_EQ(manager->GetBuilding({5, 0, 0}, 3, 0, 0), nullptr);
    // 4.2 and -1.2 are cells 7 and -2, a corner of the footprint, so the outermost cells carry the
    // piece too.
    EXPECT_EQ(manager->GetGridDataFromWorldPosition({4.2f, 0.0f, -1.2f})->BuildingObject.Get(),
              &piece);
    manager->OnDestroyBuilding(&piece);
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(manager->GetBuilding({5, 0, 0}, 0, 0, 0), nullptr);
    EXPECT_EQ(log.Count(tw::LogLevel::Warning), 0);
    // Freeing again finds free cells: a warning per cell, nothing else changes.
    manager->OnDestroyBuilding(&piece);
    EXPECT_EQ(log.Count(tw::LogLevel::Warning), 25);
    EXPECT_TRUE(log.Contains(tw::LogLevel::Warning, kFreeMismatch));
}

// The second piece is centred on cell 2 and covers x 0 to 4, sharing x 0 to 2 with the first. One
// shared cell is enough to refuse the whole piece, so the free columns 3 and 4 are not filled
// either.
TEST_F(GridTest, AnOverlappingPieceFillsNothing) {
    Building& first = Piece({-2, 0, -2}, {2, 0, 2}, {});
    manager->OnCreateBuilding(&first);
    Building& second = Piece({-2, 0, -2}, {2, 0, 2}, {1.2f, 0.0f, 0.0f});
    EXPECT_FALSE(manager->CanSpawnBuilding(second));
    manager->OnCreateBuilding(&second);
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error, kNotFree));
    EXPECT_EQ(Occupied(), 25);
    EXPECT_EQ(manager->GetBuilding({4, 0, 0}, 0, 0, 0), nullptr) << "its own cells stay free";
    // Beside it, three cells further, there is room; the offsets add to the cell.
    EXPECT_TRUE(manager->CanSpawnBuilding(second, {5, 0, 0}, EBuildingRotation::Forward));
    EXPECT_TRUE(manager->CanSpawnBuilding(second, {2, 0, 0}, 3, 0, 0, EBuildingRotation::Forward));
    // A footprint reaching outside the map is not free.
    EXPECT_FALSE(manager->CanSpawnBuilding(second, {8, 0, 0}, EBuildingRotation::Forward));
}

// A piece whose footprint overlaps another, as a save restored over a changed ship gives.
TEST_F(GridTest, AForcedFillTakesOnlyFreeCellsAndFreeingGivesBackOnlyThose) {
    Building& first = Piece({-2, 0, -2}, {2, 0, 2}, {});
    manager->OnCreateBuilding(&first);
    Building& second = Piece({-2, 0, -2}, {2, 0, 2}, {1.2f, 0.0f, 0.0f});
    // Fills without asking CanSpawnBuilding first, unlike OnCreateBuilding, and so decides cell by
    // cell.
    manager->DoFilBuilding(second);
    // Three shared columns of five cells give 15 errors. The other 10 cells are filled, which
    // makes 25 + 10 = 35 occupied.
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 15) << kTaken;
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error, kTaken));
    EXPECT_EQ(Occupied(), 35);
    EXPECT_EQ(manager->GetBuilding({2, 0, 0}, 0, 0, 0), &first);
    EXPECT_EQ(manager->GetBuilding({4, 0, 0}, 0, 0, 0), &second);

    manager->OnDestroyBuilding(&second);
    EXPECT_EQ(Occupied(), 25) << "the first piece keeps every cell";
    EXPECT_EQ(manager->GetBuilding({2, 0, 2}, 0, 0, 0), &first);
    EXPECT_EQ(manager->GetBuilding({4, 0, 0}, 0, 0, 0), nullptr);
    // Freeing walks the whole footprint again and warns at the same 15 cells, because their
    // occupant is the first piece.
    EXPECT_EQ(log.Count(tw::LogLevel::Warning), 15);
    EXPECT_TRUE(log.Contains(tw::LogLevel::Warning, kFreeMismatch));
}

// A refused piece holds no cells, yet its destruction still visits its whole footprint. Without
// comparing the occupant, this would empty the 15 cells it shares with the neighbour.
TEST_F(GridTest, APieceWhoseFillFailedFreesNoNeighboursCell) {
    Building& first = Piece({-2, 0, -2}, {2, 0, 2}, {});
    manager->OnCreateBuilding(&first);
    Building& second = Piece({-2, 0, -2}, {2, 0, 2}, {1.2f, 0.0f, 0.0f});
    manager->OnCreateBuilding(&second);
    manager->OnDestroyBuilding(&second);
    EXPECT_EQ(Occupied(), 25);
    // Cell 2 lies in both footprints, so it is one of the cells a careless release would have
    // emptied.
    EXPECT_TRUE(manager->CheckBuildingType<Building>({0, 0, 0}, 2, 0, 0, false));
    EXPECT_TRUE(log.Contains(tw::LogLevel::Warning, kFreeMismatch));
}

TEST_F(GridTest, AnInFloorPieceTakesAndFreesNoCells) {
    Building& floor = Piece({-2, 0, -2}, {2, 0, 2}, {});
    manager->OnCreateBuilding(&floor);
    Building& post = Piece({0, 0, 0}, {0, 2, 0}, {});
    // Must be set before OnCreateBuilding, which reads it. The post's lowest cell is already
    // filled by the floor, so without the flag the piece would be refused with an error.
    post.InFloorBuilding = true;
    manager->OnCreateBuilding(&post);
    EXPECT_EQ(Occupied(), 25);
    manager->OnDestroyBuilding(&post);
    EXPECT_EQ(Occupied(), 25);
    // Both calls accept null and do nothing, not even log, as the count below confirms.
    manager->OnCreateBuilding(nullptr);
    manager->OnDestroyBuilding(nullptr);
    EXPECT_EQ(log.Count(tw::LogLevel::Warning) + log.Count(tw::LogLevel::Error), 0);
}

struct NextCase {
    const char* name;
    EBuildingRotation from;
    EBuildingRotation next;
};

class NextRotationTest : public ::testing::TestWithParam<NextCase> {};

// The turns form a cycle of four that never leads back to None. A value outside the enumeration is
// treated like None and enters the cycle at Forward.
TEST_P(NextRotationTest, TurnsClockwiseAndStartsAtForward) {
    EXPECT_EQ(Building::GetNextRotation(GetParam().from), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, NextRotationTest,
    ::testing::Values(
        NextCase{"NoneGivesForward", EBuildingRotation::None, EBuildingRotation::Forward},
        NextCase{"ForwardGivesRight", EBuildingRotation::Forward, EBuildingRotation::Right},
        NextCase{"RightGivesBack", EBuildingRotation::Right, EBuildingRotation::Back},
        NextCase{"BackGivesLeft", EBuildingRotation::Back, EBuildingRotation::Left},
        NextCase{"LeftGivesForward", EBuildingRotation::Left, EBuildingRotation::Forward},
        NextCase{"UnknownGivesForward", static_cast<EBuildingRotation>(9),
                 EBuildingRotation::Forward}),
    NameOf<NextCase>);

struct TurnCase {
    const char* name;
    EBuildingRotation rotation;
    Vector3Int in;
    Vector3Int out;
};

class TurnVectorTest : public ::testing::TestWithParam<TurnCase> {};

// Unlike the extents of a footprint, a vector really turns and its signs change: Right takes (2,
// 0, 0) to (0, 0, -2). Rounding is needed because a turn in floating point rarely gives whole
// numbers.
TEST_P(TurnVectorTest, TurnsAboutUpAndRounds) {
    EXPECT_EQ(BuildingManager::Rotation(GetParam().rotation, GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, TurnVectorTest,
    ::testing::Values(
        TurnCase{"Forward", EBuildingRotation::Forward, {0, 0, 1}, {0, 0, 1}},
        TurnCase{"NoneIsNoTurn", EBuildingRotation::None, {0, 0, 1}, {0, 0, 1}},
        TurnCase{"RightTakesForwardToX", EBuildingRotation::Right, {0, 0, 1}, {1, 0, 0}},
        TurnCase{"RightTakesXToBack", EBuildingRotation::Right, {2, 0, 0}, {0, 0, -2}},
        TurnCase{"Back", EBuildingRotation::Back, {1, 3, 2}, {-1, 3, -2}},
        TurnCase{"Left", EBuildingRotation::Left, {0, 0, 1}, {-1, 0, 0}},
        TurnCase{"UnknownIsNoTurn", static_cast<EBuildingRotation>(9), {1, 0, 0}, {1, 0, 0}}),
    NameOf<TurnCase>);

// applied and kept differ only for None, which turns the transform but does not overwrite the
// piece's field.
struct DoRotationCase {
    const char* name;
    EBuildingRotation applied;
    EBuildingRotation kept;
};

class DoRotationTest : public GridTest, public ::testing::WithParamInterface<DoRotationCase> {};

TEST_P(DoRotationTest, TurnsFromUnturnedAndKeepsAllButNone) {
    const DoRotationCase& c = GetParam();
    Building& piece = Piece({-1, -1, -1}, {1, 1, 1}, {}, EBuildingRotation::Right);
    // The piece starts a quarter turn to the right, so a turn added to the current one would show:
    // Back must end at 180 degrees, not at 270.
    piece.GetTransform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    piece.DoRotation(c.applied);
    EXPECT_EQ(piece.Rotation, c.kept);
    // None turns by the identity it is given as origin: the piece ends unturned.
    EXPECT_EQ(piece.GetTransform()->GetLocalRotation(),
              BuildingManager::GetRotation(c.applied, tw::Quaternion::Identity()));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, DoRotationTest,
    ::testing::Values(DoRotationCase{"NoneLeavesItUnturnedAndKeepsRight", EBuildingRotation::None,
                                     EBuildingRotation::Right},
                      DoRotationCase{"Forward", EBuildingRotation::Forward,
                                     EBuildingRotation::Forward},
                      DoRotationCase{"Back", EBuildingRotation::Back, EBuildingRotation::Back},
                      DoRotationCase{"Left", EBuildingRotation::Left, EBuildingRotation::Left}),
    NameOf<DoRotationCase>);

// Advances the piece's own field by one step and turns the transform to match, here from Right to
// Back.
TEST_F(GridTest, NextRotationTurnsThePiece) {
    Building& piece = Piece({-1, -1, -1}, {1, 1, 1}, {}, EBuildingRotation::Right);
    piece.DoNextRotation();
    EXPECT_EQ(piece.Rotation, EBuildingRotation::Back);
    EXPECT_EQ(piece.GetTransform()->GetLocalRotation(),
              BuildingManager::GetRotation(EBuildingRotation::Back, tw::Quaternion::Identity()));
    // 30 degrees is no quarter turn, so getting it back proves that None returns the given origin
    // untouched.
    const tw::Quaternion origin = tw::Quaternion::AngleAxis(30.0f, tw::Vector3::Up());
    EXPECT_EQ(BuildingManager::GetRotation(EBuildingRotation::None, origin), origin);
}

// lo and hi are expected in the manager's units, not in cells.
struct BoundsCase {
    const char* name;
    Vector3Int min;
    Vector3Int max;
    tw::Vector3 at;
    EBuildingRotation rotation;
    tw::Vector3 lo;
    tw::Vector3 hi;
};

class BoundsTest : public GridTest, public ::testing::WithParamInterface<BoundsCase> {};

void ExpectNear(const tw::Vector3& rGot, const tw::Vector3& rWanted) {
    EXPECT_NEAR(rGot.x, rWanted.x, 1e-5f);
    EXPECT_NEAR(rGot.y, rWanted.y, 1e-5f);
    EXPECT_NEAR(rGot.z, rWanted.z, 1e-5f);
}

// The corners are centres of cells, so the box lacks the outer half cell on each side. A floor at
// 3.0 is centred on cell 5 and spans cells 3 to 7, which gives 1.8 to 4.2 and not 1.5 to 4.5.
TEST_P(BoundsTest, RunBetweenTheUnrotatedFootprintsOuterCellCentres) {
    const BoundsCase& c = GetParam();
    Building& piece = Piece(c.min, c.max, c.at, c.rotation);
    tw::Vector3 lo;
    tw::Vector3 hi;
    piece.GetBounds(lo, hi);
    ExpectNear(lo, c.lo);
    ExpectNear(hi, c.hi);
    // Widening a box at the origin keeps the origin inside.
    tw::Vector3 wideLo;
    tw::Vector3 wideHi;
    // Widens the box it is given, where GetBounds replaces it. Starting from zero, the floor a
    // section away keeps 0 as its lower corner although its own begins at 1.8.
    piece.RefreshBounds(wideLo, wideHi);
    ExpectNear(wideLo, {std::min(0.0f, c.lo.x), std::min(0.0f, c.lo.y), std::min(0.0f, c.lo.z)});
    ExpectNear(wideHi, {std::max(0.0f, c.hi.x), std::max(0.0f, c.hi.y), std::max(0.0f, c.hi.z)});
}

// The wall's height 0.3 is half a cell and rounds to cell 0, so its box starts at 0.0 and ends at
// 3 * 0.6 = 1.8. Its x range stays the long one although it is turned to the right.
INSTANTIATE_TEST_SUITE_P(Pieces, BoundsTest,
                         ::testing::Values(BoundsCase{"DefaultAtTheOrigin",
                                                      {-1, -1, -1},
                                                      {1, 1, 1},
                                                      {},
                                                      EBuildingRotation::Forward,
                                                      {-0.6f, -0.6f, -0.6f},
                                                      {0.6f, 0.6f, 0.6f}},
                                           BoundsCase{"FloorASectionAway",
                                                      {-2, 0, -2},
                                                      {2, 0, 2},
                                                      {3.0f, 0.0f, 3.0f},
                                                      EBuildingRotation::Forward,
                                                      {1.8f, 0.0f, 1.8f},
                                                      {4.2f, 0.0f, 4.2f}},
                                           BoundsCase{"TurnedWallStaysUnrotated",
                                                      {-2, 0, 0},
                                                      {2, 3, 0},
                                                      {-3.0f, 0.3f, 0.0f},
                                                      EBuildingRotation::Right,
                                                      {-4.2f, 0.0f, 0.0f},
                                                      {-1.8f, 1.8f, 0.0f}}),
                         NameOf<BoundsCase>);

TEST_F(GridTest, ARayFindsThePieceOnTheManagersLayer) {
    const int layer = tw::LayerMask::NameToLayer("ShipBuilding");
    // The search looks only at the manager's own layer, so the manager and the collider have to
    // share one.
    manager->GetGameObject()->SetLayer(layer);
    // Found and returned through the base class, so a subclass serves as well as a plain building.
    BuildingShoujiwang& net = Piece<BuildingShoujiwang>({-2, 0, -2}, {2, 0, 2}, {0, 0, 5.0f});
    // The collider sits on a child, as the meshes do.
    tw::GameObject* part = tw::GameObject::Create("Part", net.GetTransform());
    part->SetLayer(layer);
    // Three units deep around z = 5, the box covers z 3.5 to 6.5. The ray down at z = 5 meets it
    // and the one at z = 0 passes by.
    part->AddComponent<tw::BoxCollider>()->SetSize({3.0f, 0.6f, 3.0f});
    EXPECT_EQ(manager->GetBuildingByRay(tw::Ray({0, 5.0f, 5.0f}, {0, -1, 0})), &net);
    EXPECT_EQ(manager->GetBuildingByRay(tw::Ray({0, 5.0f, 0.0f}, {0, -1, 0})), nullptr);
    // Further than 30 units: none.
    EXPECT_EQ(manager->GetBuildingByRay(tw::Ray({0, 40.0f, 5.0f}, {0, -1, 0})), nullptr);
    // On another layer: none.
    part->SetLayer(tw::LayerMask::NameToLayer("Island"));
    EXPECT_EQ(manager->GetBuildingByRay(tw::Ray({0, 5.0f, 5.0f}, {0, -1, 0})), nullptr);
}

}  // namespace
}  // namespace Game::Tidewend
