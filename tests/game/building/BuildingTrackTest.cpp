/*
 * Checks which snap tracks a ghost piece is offered and how those tracks behave once made. Tables
 * of cases lay pieces on a TrackShip, put the player in a cell, rebuild, and compare the whole
 * track list with the expected one; another table checks the box a track gets from the ghost's
 * extents. The remaining tests follow tracks through turning, ray casts, pooling and the module's
 * update. Pieces, ghost settings and player must be in place before a rebuild, because the result
 * stays in the manager's BuildingTrackList until it is cleared or rebuilt.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Renderer.h"
#include "game/building/MBuilding.h"
#include "tests/game/building/TrackTestSupport.h"

namespace Game::Tidewend {

// GoogleTest finds PrintTo through the namespace of its argument, so this stands outside the
// unnamed namespace; without it a failed comparison would not show readable cells.
void PrintTo(const Vector3Int& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace Testing {

void PrintTo(const TrackAt& t, std::ostream* os) {
    // The qualified name is needed for ordinary lookup: inside Testing, the PrintTo being defined
    // here hides the one of the enclosing namespace.
    Game::Tidewend::PrintTo(t.cell, os);
    *os << " turn " << static_cast<int>(t.rotation);
}

namespace {

using R = EBuildingRotation;
using tw::Vector3;

constexpr R kNone = R::None;

// One piece to lay down before the rebuild. The default turn lets a case give kind and cell alone,
// as kDeck does.
struct PieceAt {
    Kind kind;
    Vector3Int cell;
    R rotation = R::Forward;
};

struct RuleCase {
    // Becomes the ending of the test's name, so it must be unique within its table and hold
    // nothing but letters, digits and underscores.
    const char* name;
    std::vector<PieceAt> pieces;
    Kind ghost;
    // Reaches the ghost only if it is a BuildingFloor; for other kinds the value has no effect.
    bool onlyFirstLayer;
    Vector3Int player;
    // Compared element by element, so both a changed order and a missing repeat fail the case.
    std::vector<TrackAt> tracks;  // in the order they are made
};

class TrackRuleTest : public ::testing::TestWithParam<RuleCase> {
  protected:
    TrackShip ship;
};

TEST_P(TrackRuleTest, OffersTheseTracksInThisOrder) {
    const RuleCase& c = GetParam();
    for (const PieceAt& piece : c.pieces)
        ship.Place(piece.kind, piece.cell, piece.rotation);
    Building& ghost = ship.Make(c.ghost);
    // Walls, storages and other ghosts that are not floors skip this. The flag has to be set
    // before the rebuild, which is where the rule reads it.
    if (auto* floor = dynamic_cast<BuildingFloor*>(&ghost))
        floor->OnlyFirstLayer = c.onlyFirstLayer;
    ship.PlayerAt(c.player);
    ship.Rebuild(ghost);
    EXPECT_EQ(ship.Tracks(), c.tracks);
}

// A floor on the first layer at (0, 0, 0); a wall on its -x edge.
const PieceAt kDeck{Kind::Floor, {0, 0, 0}};
// The deck covers x -2..2, so x -2 is its outermost row of cells, and y 1 is the layer directly on
// top of it.
const PieceAt kLeftWall{Kind::Wall, {-2, 1, 0}, R::Left};

// Floor sections are 5 cells wide, so the neighbours of the deck at 0 lie at -5 and 5. The
// expected lists run by rising x, then z, then y: in the ladder case (-5, 0, 0) comes before (-5,
// 5, 0), and both before (0, 0, -5). A storey is also 5 cells, one for the floor and four for the
// wall, which puts the upper floor at y 5.
INSTANTIATE_TEST_SUITE_P(
    Floors, TrackRuleTest,
    ::testing::Values(
        RuleCase{
            "BesideASingleFloorNotOnIt",
            {kDeck},
            Kind::Floor,
            false,
            {0, 2, 0},
            {{{-5, 0, 0}, kNone}, {{0, 0, -5}, kNone}, {{0, 0, 5}, kNone}, {{5, 0, 0}, kNone}}},
        RuleCase{"OccupiedPlacesAndTheirNeighbours",
                 {kDeck, {Kind::Floor, {5, 0, 0}}},
                 Kind::Floor,
                 false,
                 {0, 2, 0},
                 {{{-5, 0, 0}, kNone},
                  {{0, 0, -5}, kNone},
                  {{0, 0, 5}, kNone},
                  {{5, 0, -5}, kNone},
                  {{5, 0, 5}, kNone},
                  {{10, 0, 0}, kNone}}},
        // The wall stands on cells y 1..4; the floor above rests on it.
        RuleCase{"AnUpperFloorOnAWall",
                 {kDeck, kLeftWall},
                 Kind::Floor,
                 false,
                 {0, 2, 0},
                 {{{-5, 0, 0}, kNone},
                  {{0, 0, -5}, kNone},
                  {{0, 5, 0}, kNone},
                  {{0, 0, 5}, kNone},
                  {{5, 0, 0}, kNone}}},
        RuleCase{
            "OnlyFirstLayerNeverAboveAWall",
            {kDeck, kLeftWall},
            Kind::Floor,
            true,
            {0, 2, 0},
            {{{-5, 0, 0}, kNone}, {{0, 0, -5}, kNone}, {{0, 0, 5}, kNone}, {{5, 0, 0}, kNone}}},
        RuleCase{"OnlyFirstLayerNeverOnTheStoreyAbove",
                 {kDeck, kLeftWall, {Kind::Floor, {0, 5, 0}}},
                 Kind::Anchor,
                 true,
                 {0, 7, 0},
                 {}},
        // The ladder's top cell (0, 3, 0) carries a floor on each side one storey up.
        RuleCase{"UpperFloorsBesideALadderTop",
                 {kDeck, {Kind::Ladder, {0, 1, 0}}},
                 Kind::Floor,
                 false,
                 {0, 2, 0},
                 {{{-5, 0, 0}, kNone},
                  {{-5, 5, 0}, kNone},
                  {{0, 0, -5}, kNone},
                  {{0, 5, -5}, kNone},
                  {{0, 0, 5}, kNone},
                  {{0, 5, 5}, kNone},
                  {{5, 0, 0}, kNone},
                  {{5, 5, 0}, kNone}}},
        RuleCase{"APostOffersNone", {kDeck}, Kind::Post, false, {0, 2, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike floor tracks, these carry a turn, and their order is left, right, forward, back round a
// floor, followed by places on top of standing walls. A wall at y 1 has its successor at y 6, one
// storey of 5 cells up. With the player at y 7 the free edges of the lower deck, such as (2, 1,
// 0), are not offered.
INSTANTIATE_TEST_SUITE_P(
    Walls, TrackRuleTest,
    ::testing::Values(
        RuleCase{"RoundAFloorFacingOutwards",
                 {kDeck},
                 Kind::Wall,
                 false,
                 {0, 2, 0},
                 {{{-2, 1, 0}, R::Left},
                  {{2, 1, 0}, R::Right},
                  {{0, 1, 2}, R::Forward},
                  {{0, 1, -2}, R::Back}}},
        // The standing wall holds its edge and both corners, so only +x is left on this
        // storey; on its top the next storey's wall is offered.
        RuleCase{"AStandingWallBlocksItsEdgeAndOffersOneStoreyUp",
                 {kDeck, kLeftWall},
                 Kind::Wall,
                 false,
                 {0, 2, 0},
                 {{{2, 1, 0}, R::Right}, {{-2, 6, 0}, R::Left}}},
        // Round the upper floor, and again on top of the wall below: one place, two tracks.
        RuleCase{"OnAWallOfTheStoreyBelowTwoTracksShareAPlace",
                 {kDeck, kLeftWall, {Kind::Floor, {0, 5, 0}}},
                 Kind::Wall,
                 false,
                 {0, 7, 0},
                 {{{-2, 6, 0}, R::Left},
                  {{2, 6, 0}, R::Right},
                  {{0, 6, 2}, R::Forward},
                  {{0, 6, -2}, R::Back},
                  {{-2, 6, 0}, R::Left}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain floors along x; the floor-standing rule scans the 3 x 3 sections round the player's.
const std::vector<PieceAt> kRow{{Kind::Floor, {-10, 0, 0}},
                                {Kind::Floor, {-5, 0, 0}},
                                kDeck,
                                {Kind::Floor, {5, 0, 0}},
                                {Kind::Floor, {10, 0, 0}}};

// The player's own section comes first, then the one toward +x, then the one toward -x. For x 7, 7
// / 5 is 1, so the scan centres on 5 and gives 5, 10, 0; the floors at -5 and -10 are out of
// reach. Rounding down instead would move x -3 to the section at -5. Tracks lie at y 1, one cell
// above the floors.
INSTANTIATE_TEST_SUITE_P(
    Standing, TrackRuleTest,
    ::testing::Values(
        // Division toward zero: -4..4 all scan round 0.
        RuleCase{"PlayerAtMinus3ScansRound0",
                 kRow,
                 Kind::Storage,
                 false,
                 {-3, 2, 0},
                 {{{0, 1, 0}, kNone}, {{5, 1, 0}, kNone}, {{-5, 1, 0}, kNone}}},
        RuleCase{"PlayerAt4ScansRound0",
                 kRow,
                 Kind::Storage,
                 false,
                 {4, 2, 0},
                 {{{0, 1, 0}, kNone}, {{5, 1, 0}, kNone}, {{-5, 1, 0}, kNone}}},
        RuleCase{"PlayerAtMinus7ScansRoundMinus5",
                 kRow,
                 Kind::Storage,
                 false,
                 {-7, 2, 0},
                 {{{-5, 1, 0}, kNone}, {{0, 1, 0}, kNone}, {{-10, 1, 0}, kNone}}},
        RuleCase{"PlayerAt7ScansRound5",
                 kRow,
                 Kind::Storage,
                 false,
                 {7, 2, 0},
                 {{{5, 1, 0}, kNone}, {{10, 1, 0}, kNone}, {{0, 1, 0}, kNone}}},
        RuleCase{"NotOverAnAnchorOrANet",
                 {{Kind::Anchor, {0, 0, 0}}, {Kind::Net, {5, 0, 0}}, {Kind::Floor, {-5, 0, 0}}},
                 Kind::Storage,
                 false,
                 {0, 2, 0},
                 {{{-5, 1, 0}, kNone}}},
        RuleCase{"NotWhereAPieceAlreadyStands",
                 {kDeck, {Kind::Floor, {5, 0, 0}}, {Kind::Storage, {0, 1, 0}}},
                 Kind::Storage,
                 false,
                 {0, 2, 0},
                 {{{5, 1, 0}, kNone}}},
        RuleCase{"ALadderStandsLikeAStorage",
                 {kDeck},
                 Kind::Ladder,
                 false,
                 {0, 2, 0},
                 {{{0, 1, 0}, kNone}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Extents in cells, both ends included, against the expected box in world units of 0.6 per cell.
// For the wall, y 0..3 is 4 cells, so the height is 2.4; the centre is 3 / 2 = 1 whole cell, so
// 0.6 and not 0.9.
struct BoxCase {
    const char* name;
    Vector3Int min;
    Vector3Int max;
    Vector3 size;
    Vector3 center;
};

class TrackBoxTest : public ::testing::TestWithParam<BoxCase> {
  protected:
    TrackShip ship;
};

// The track is made with a right turn, yet the wall case still expects 3 along x and 0.6 along z:
// the turn belongs to the transform, and swapping the box's sides as well would apply it twice.
TEST_P(TrackBoxTest, CoversTheUnturnedFootprint) {
    const BoxCase& c = GetParam();
    Building& ghost = ship.Make(Kind::Floor);
    // The extents are overwritten on a floor ghost, so the box has to come from Min and Max and
    // not from the kind of piece.
    ghost.Min = c.min;
    ghost.Max = c.max;
    ship.manager->CreateBuildingTrack(ghost, {3, -1, 2}, R::Right);
    ASSERT_EQ(ship.manager->BuildingTrackList.size(), 1u);
    const BuildingTrack& track = *ship.manager->BuildingTrackList[0];
    const tw::BoxCollider* box = track.GetBoxCollider();
    ASSERT_NE(box, nullptr);
    // Cell counts times 0.6 are not exact in float, so the vectors are compared by distance.
    const auto near = [](Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-5f; };
    EXPECT_TRUE(near(box->GetSize(), c.size)) << box->GetSize().x << " " << box->GetSize().y;
    EXPECT_TRUE(near(box->GetCenter(), c.center))
        << box->GetCenter().x << " " << box->GetCenter().y;
    EXPECT_EQ(track.GetTransform()->GetParent(), ship.manager->GetTransform());
    // Cell (3, -1, 2) times 0.6, measured from the manager's transform and not from the world
    // origin.
    EXPECT_TRUE(near(track.GetTransform()->GetLocalPosition(), Vector3(1.8f, -0.6f, 1.2f)));
    EXPECT_EQ(track.Rotation, R::Right);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackBoxTest,
    ::testing::Values(
        BoxCase{"Floor", {-2, 0, -2}, {2, 0, 2}, {3, 0.6f, 3}, {0, 0, 0}},
        BoxCase{"Wall", {-2, 0, 0}, {2, 3, 0}, {3, 2.4f, 0.6f}, {0, 0.6f, 0}},
        BoxCase{"Storage", {-1, 0, -1}, {1, 1, 1}, {1.8f, 1.2f, 1.8f}, {0, 0, 0}},
        // -3 / 2 is -1 and -1 / 2 is 0: halves toward zero, not down.
        BoxCase{
            "LopsidedHalvesTowardZero", {-3, -1, 0}, {0, 0, 1}, {2.4f, 1.2f, 1.2f}, {-0.6f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class TrackTest : public ::testing::Test {
  protected:
    float TurnTo(const tw::Quaternion& a, const tw::Quaternion& b) const {
        return tw::Quaternion::Angle(a, b);
    }
    TrackShip ship;
    tw::LogCapture log;
};

// None means that no turn is imposed. A reused track therefore still shows its former turn, though
// its Rotation field does become None; Forward is the value that brings it back to identity.
TEST_F(TrackTest, ANoneTrackKeepsTheTurnItHad) {
    Building& wall = ship.Make(Kind::Wall);
    Building& floor = ship.Make(Kind::Floor);
    ship.manager->CreateBuildingTrack(wall, {0, 1, 2}, R::Right);
    ASSERT_EQ(ship.manager->BuildingTrackList.size(), 1u);
    BuildingTrack* track = ship.manager->BuildingTrackList[0];
    const tw::Quaternion right = BuildingManager::GetRotation(R::Right, tw::Quaternion::Identity());
    EXPECT_LT(TurnTo(track->GetTransform()->GetLocalRotation(), right), 0.01f);
    track->RestoreData(floor, {5, 0, 0}, R::None);
    EXPECT_LT(TurnTo(track->GetTransform()->GetLocalRotation(), right), 0.01f);
    EXPECT_EQ(track->Rotation, R::None);
    track->RestoreData(floor, {5, 0, 0}, R::Forward);
    EXPECT_LT(TurnTo(track->GetTransform()->GetLocalRotation(), tw::Quaternion::Identity()), 0.01f);
}

// The ghost hangs under the manager just as the tracks do, so their local positions can be
// compared. It starts turned back, which makes the change to the track's right turn visible.
TEST_F(TrackTest, AGhostTakesTheTracksPlaceAndTurn) {
    Building& ghost = ship.Make(Kind::Wall, ship.manager->GetTransform());
    ghost.DoRotation(R::Back);
    ship.manager->CreateBuildingTrack(ghost, {2, 1, 0}, R::Right);
    ghost.RestoreTrack(ship.manager->BuildingTrackList[0]);
    EXPECT_EQ(ghost.GetGridPosition(), (Vector3Int{2, 1, 0}));
    EXPECT_EQ(ghost.Rotation, R::Right);
    // A None track leaves the ghost unturned but keeps its Rotation.
    ship.manager->CreateBuildingTrack(ghost, {0, 1, 0}, R::None);
    // Index 1, because CreateBuildingTrack appends and does not clear the list first.
    ghost.RestoreTrack(ship.manager->BuildingTrackList[1]);
    EXPECT_EQ(ghost.GetGridPosition(), (Vector3Int{0, 1, 0}));
    EXPECT_EQ(ghost.Rotation, R::Right);
    EXPECT_LT(TurnTo(ghost.GetTransform()->GetLocalRotation(), tw::Quaternion::Identity()), 0.01f);
    // A null track is accepted and leaves the ghost in the cell it last took.
    ghost.RestoreTrack(nullptr);
    EXPECT_EQ(ghost.GetGridPosition(), (Vector3Int{0, 1, 0}));
}

// Cell 5 lies at x 3.0 and the box reaches 1.5 to either side, so x 4.2 is inside 1.5..4.5; a box
// 1 wide would end at 3.5 and be missed. The box is 0.6 high round y 0, hence the hit at 0.3.
TEST_F(TrackTest, AnAimRayOnTheTrackLayerFindsTheTrackAndSeesNoOldOne) {
    ship.Place(Kind::Floor, {0, 0, 0});
    Building& ghost = ship.Make(Kind::Floor);
    ship.PlayerAt({0, 2, 0});
    ship.Rebuild(ghost);
    // Limits the ray to tracks. Without the mask the floor later placed at cell 5 could stop the
    // ray at x 4.2, where a miss is expected.
    const int mask = 1 << tw::LayerMask::NameToLayer("BuildingTrack");
    tw::RaycastHit hit;
    // Over the track at cell (5, 0, 0), near its far edge: the box is 3 wide, not 1.
    ASSERT_TRUE(tw::Physics::Raycast({4.2f, 5, 0.5f}, {0, -1, 0}, hit, 10.0f, mask));
    auto* track = hit.GetTransform()->GetGameObject()->GetComponent<BuildingTrack>();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(BuildingManager::PositionToGPosition(track->GetTransform()->GetLocalPosition()),
              (Vector3Int{5, 0, 0}));
    EXPECT_NEAR(hit.point.y, 0.3f, 1e-4f);

    // The player walks to the far side: the tracks are rebuilt and the old place is gone.
    ship.Place(Kind::Floor, {5, 0, 0});
    // Cell 5 is now occupied, so the next free place is cell 10, at x 6.0. Its box spans 4.5..7.5,
    // which takes in 7.2 but not 4.2.
    ship.Rebuild(ghost);
    EXPECT_FALSE(tw::Physics::Raycast({4.2f, 5, 0.5f}, {0, -1, 0}, hit, 10.0f, mask));
    EXPECT_TRUE(tw::Physics::Raycast({7.2f, 5, 0.5f}, {0, -1, 0}, hit, 10.0f, mask));
}

TEST_F(TrackTest, TheTracksOfAFrameGoBackToThePoolAndAreReused) {
    ship.Place(Kind::Floor, {0, 0, 0});
    Building& ghost = ship.Make(Kind::Floor);
    ship.PlayerAt({0, 2, 0});
    ship.Rebuild(ghost);
    // A copy, since clearing empties the manager's list. The pointers stay usable afterwards
    // because the tracks are parked in the pool and not destroyed.
    const std::vector<BuildingTrack*> first = ship.manager->BuildingTrackList;
    ASSERT_EQ(first.size(), 4u);
    Skerrow::GOPool* pool = ship.map->FindPool(GameBuildingManager::kBuildingTrackPrefab);
    ASSERT_NE(pool, nullptr);

    ship.manager->ClearBuildingTrack();
    EXPECT_TRUE(ship.manager->BuildingTrackList.empty());
    for (BuildingTrack* track : first)
        EXPECT_TRUE(pool->IsParked(track->GetGameObject()));
    ship.Rebuild(ghost);
    // Equal pointers in equal order need a first in, first out pool; handing out the newest parked
    // track first would reverse the list.
    EXPECT_EQ(ship.manager->BuildingTrackList, first) << "oldest parked first: the same four";
    EXPECT_EQ(pool->FreeCount(), 0u);
}

TEST_F(TrackTest, TheTrackTemplateIsAnInvisibleBoxOnTheTrackLayer) {
    tw::GameObject* original = TemplateLibrary::Get(GameBuildingManager::kBuildingTrackPrefab);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->GetLayer(), tw::LayerMask::NameToLayer("BuildingTrack"));
    // The equality above would also hold if both sides were the same negative number, and ray
    // masks are built by shifting 1 by this layer.
    EXPECT_GE(original->GetLayer(), 0);
    EXPECT_NE(original->GetComponent<BuildingTrack>(), nullptr);
    EXPECT_NE(original->GetComponent<tw::BoxCollider>(), nullptr);
    EXPECT_EQ(original->GetComponentInChildren<tw::Renderer>(true), nullptr);
    EXPECT_EQ(ship.manager->BuildingTrackPrefabName, "Building_Track");
}

// The deck and player here would otherwise give four tracks. A failed template lookup must add
// nothing, not even null entries, as users of the list dereference its elements.
TEST_F(TrackTest, AnUnknownTrackTemplateGivesNoTracks) {
    ship.manager->BuildingTrackPrefabName = "NoSuchTrack";
    ship.Place(Kind::Floor, {0, 0, 0});
    Building& ghost = ship.Make(Kind::Floor);
    ship.PlayerAt({0, 2, 0});
    ship.Rebuild(ghost);
    EXPECT_TRUE(ship.manager->BuildingTrackList.empty());
}

// The asked cell (2, 1, 0) would be at (1.2, 0.6, 0), but without a collider neither place nor
// turn is applied: the position stays zero and Rotation stays None. The track is still listed and
// parented, so clearing can take it back.
TEST_F(TrackTest, ATrackWithoutABoxIsListedButLeftAsItWas) {
    tw::GameObject* original = tw::GameObject::CreateTemplate("Track_NoBox");
    original->AddComponent<BuildingTrack>();
    ship.map->AddPrefab(original);
    ship.manager->BuildingTrackPrefabName = "Track_NoBox";
    Building& wall = ship.Make(Kind::Wall);
    ship.manager->CreateBuildingTrack(wall, {2, 1, 0}, R::Right);
    ASSERT_EQ(ship.manager->BuildingTrackList.size(), 1u);
    const BuildingTrack& track = *ship.manager->BuildingTrackList[0];
    EXPECT_EQ(track.GetBoxCollider(), nullptr);
    EXPECT_EQ(track.GetTransform()->GetParent(), ship.manager->GetTransform());
    EXPECT_EQ(track.GetTransform()->GetLocalPosition(), Vector3());
    EXPECT_EQ(track.Rotation, R::None);
    // The track goes back before the template it was made from is destroyed.
    ship.manager->ClearBuildingTrack();
    tw::Object::DestroyImmediate(original);
}

// The module's per-frame rebuild.
class TrackUpdateTest : public TrackTest {
  protected:
    // Joins a module of the test's own to the ship's manager, over a deck with the player on it,
    // so that a floor ghost has four tracks to find.
    void SetUp() override {
        module = std::make_unique<MBuilding>();
        module->BuildingManager = tw::Ref<GameBuildingManager>(ship.manager);
        ship.Place(Kind::Floor, {0, 0, 0});
        ship.PlayerAt({0, 2, 0});
    }
    // Held by the derived fixture, so it is destroyed before the ship whose manager it refers to.
    std::unique_ptr<MBuilding> module;
};

// The count must stay at four; adding without clearing would give eight after the second update.
// The ghost is never moved, so the player's cell alone makes the difference in the last step.
TEST_F(TrackUpdateTest, EachFrameTheGhostsTracksAreMadeAgainAroundThePlayer) {
    Building& ghost = ship.Make(Kind::Floor);
    module->OnBuildingManagerUpdate(&ghost);
    EXPECT_EQ(ship.manager->BuildingTrackList.size(), 4u);
    module->OnBuildingManagerUpdate(&ghost);
    EXPECT_EQ(ship.manager->BuildingTrackList.size(), 4u) << "the last frame's went back";
    // The player swims four sections along +x: nothing but water round him.
    ship.PlayerAt({20, 2, 0});
    module->OnBuildingManagerUpdate(&ghost);
    EXPECT_EQ(ship.manager->BuildingTrackList.size(), 0u);
}

TEST_F(TrackUpdateTest, NoGhostNoTracks) {
    Building& ghost = ship.Make(Kind::Floor);
    module->OnBuildingManagerUpdate(&ghost);
    // Makes sure there is something to clear; otherwise the null update would pass by doing
    // nothing.
    ASSERT_FALSE(ship.manager->BuildingTrackList.empty());
    module->OnBuildingManagerUpdate(nullptr);
    EXPECT_TRUE(ship.manager->BuildingTrackList.empty());
}

// A null ghost normally empties the list, so an unchanged list shows that the update stops before
// clearing when no world is current.
TEST_F(TrackUpdateTest, NoRebuildWithoutTheWorldModule) {
    Building& ghost = ship.Make(Kind::Floor);
    module->OnBuildingManagerUpdate(&ghost);
    const std::vector<BuildingTrack*> before = ship.manager->BuildingTrackList;
    IWorldModel::SetCurrent(nullptr);
    module->OnBuildingManagerUpdate(nullptr);
    // EXPECT and not ASSERT: a failing ASSERT would leave the test at once and skip putting back
    // the world, which is shared state.
    EXPECT_EQ(ship.manager->BuildingTrackList, before);
    IWorldModel::SetCurrent(&ship.world);
}

}  // namespace
}  // namespace Testing
}  // namespace Game::Tidewend
