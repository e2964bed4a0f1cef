/*
 * Drives the building editor the way a player would: choose an item, begin building, aim a ray,
 * then place or dismantle. BeginBuilding hangs a preview piece, the ghost, under the manager, and
 * each DoTrackUpdate moves it to the ray's hit and refreshes the snapped and valid flags, the tint
 * and the aimed piece. DoSpawn and DoRecoveryAimBuilding act on what the last update left, so an
 * update has to come first. Ghost positions are mostly checked in the manager's local frame, where
 * a cell is 0.6 units wide.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/BuildingEditorState.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "tests/game/building/EditorTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::Vector3;

// Positions that went through a turned parent or a multiplication by the cell size are not exact
// in single precision, so they are compared within this tolerance.
constexpr float kEps = 1e-5f;

void ExpectNear(const Vector3& rActual, const Vector3& rExpected) {
    EXPECT_NEAR(rActual.x, rExpected.x, kEps);
    EXPECT_NEAR(rActual.y, rExpected.y, kEps);
    EXPECT_NEAR(rActual.z, rExpected.z, kEps);
}

using BuildingEditorTest = EditorTest;

// Follows one ghost through the pool and back. Its Rotation field and its transform part ways
// there: the field still says Left while the transform is unturned again, so neither can be
// derived from the other.
TEST_F(BuildingEditorTest, BeginBuildingHangsAFreshGhostOnTheEditorsLayerKeepingItsTurn) {
    editor->BeginBuilding();
    ASSERT_TRUE(editor->IsBuilding());
    ::Game::Tidewend::Building* ghost = &Ghost();
    EXPECT_EQ(ghost->GetTransform()->GetParent(), manager->GetTransform());
    EXPECT_EQ(ghost->GetTransform()->GetLocalPosition(), Vector3::Zero());
    EXPECT_TRUE(ghost->TempBuilding);
    const int layer = tw::LayerMask::NameToLayer("BuildingEditor");
    for (const tw::Transform* t :
         ghost->GetGameObject()->GetComponentsInChildren<tw::Transform>(true))
        EXPECT_EQ(t->GetGameObject()->GetLayer(), layer) << "the whole object";

    ghost->DoRotation(EBuildingRotation::Left);
    editor->EndBuilding();
    EXPECT_FALSE(editor->IsBuilding());
    // The ghost is parked in the pool named after its prefab and not destroyed, which keeps the
    // pointer valid for the comparison after the next BeginBuilding.
    EXPECT_TRUE(map->FindPool("EditorTest_Block")->IsParked(ghost->GetGameObject()));
    editor->BeginBuilding();
    ASSERT_EQ(&Ghost(), ghost) << "the pool gives the same piece back";
    EXPECT_EQ(Ghost().Rotation, EBuildingRotation::Left) << "not reset";
    EXPECT_EQ(Ghost().GetTransform()->GetLocalRotation(), tw::Quaternion::Identity());
}

// Two choices are in play, the selected item and the quick item. A quick item other than 0 wins,
// and changing either one while a ghost exists replaces the ghost at once.
TEST_F(BuildingEditorTest, ChangingTheBuildingItemRebuildsAGhostOfTheNewPiece) {
    editor->SetCurrentBuildingItemId(kWallItem);
    EXPECT_FALSE(editor->IsBuilding()) << "no ghost is made while none exists";
    EXPECT_EQ(Player().SelectBuildingItem, kWallItem);
    editor->BeginBuilding();
    EXPECT_EQ(Ghost().PrefabName(), "EditorTest_Wall");
    editor->SetQuickBuildingItem(kPostItem);
    EXPECT_EQ(Ghost().PrefabName(), "EditorTest_Post");
    EXPECT_EQ(editor->CurrentBuildingItemId(), kPostItem);
    EXPECT_EQ(editor->CurrentBuildingItem()->Id, kPostItem);
    // Zero clears the quick item, so the wall selected earlier counts again.
    editor->SetQuickBuildingItem(0);
    EXPECT_EQ(Ghost().PrefabName(), "EditorTest_Wall");
    EXPECT_EQ(editor->CurrentBuildingItem()->Id, kWallItem);
    // No building row exists for this id: the old ghost is taken away and none replaces it, which
    // leaves the editor outside building mode.
    editor->SetCurrentBuildingItemId(40999);
    EXPECT_FALSE(editor->IsBuilding()) << "an item without a building row has no ghost";
    EXPECT_EQ(editor->CurrentBuildingItem(), nullptr);
}

TEST_F(BuildingEditorTest, ATrackHitTakesTheTracksPlaceAndTurn) {
    editor->SetCurrentBuildingItemId(kDeckItem);
    editor->BeginBuilding();
    // Cell 5 lies at 5 * 0.6 = 3.0. The ray comes down off-centre at (3.2, 0.4), so a ghost at
    // exactly (3, 0, 0) can only have taken the track's place, not the hit point.
    Track({5, 0, 0}, EBuildingRotation::Right);
    editor->DoTrackUpdate(Down(3.2f, 0.4f));
    EXPECT_EQ(Ghost().GetTransform()->GetLocalPosition(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(Ghost().Rotation, EBuildingRotation::Right);
    EXPECT_TRUE(editor->CurrentBuildingSnapped);
    EXPECT_TRUE(editor->CurrentBuildingValid) << "on a track over free cells";
}

TEST_F(BuildingEditorTest, EachFrameTheManagerLaysTheGhostsTracksToSnapOnto) {
    Place(kDeckItem, Vector3::Zero());
    // Set before BeginBuilding, so the first ghost is already a deck, the kind whose tracks are
    // laid beside the placed one.
    Player().QuickBuildingItem = kDeckItem;
    editor->BeginBuilding();
    ASSERT_NE(MWorld::Instance(), nullptr)
        << "tracks are laid only with a world, around its player";
    // The tracks come from the manager's frame update, not from the editor, so a frame has to pass
    // before there is anything to snap onto.
    Frame(0.1);
    EXPECT_EQ(manager->BuildingTrackList.size(), 4u) << "one beside each edge of the deck";
    editor->DoTrackUpdate(Down(3.2f, 0.4f));
    EXPECT_TRUE(editor->CurrentBuildingSnapped);
    EXPECT_EQ(Ghost().GetTransform()->GetLocalPosition(), Vector3(3.0f, 0.0f, 0.0f));
    // The spawn succeeds with a held item although this test gives the player no ingredients.
    ASSERT_TRUE(editor->DoSpawn());
    Frame(0.1);
    // Two decks have eight edges. The edge each turns to the other is taken, which leaves six.
    EXPECT_EQ(manager->BuildingTrackList.size(), 6u) << "around both floors now";
    editor->EndBuilding();
    Frame(0.1);
    EXPECT_TRUE(manager->BuildingTrackList.empty()) << "no ghost, no tracks";
}

TEST_F(BuildingEditorTest, ASurfaceHitIsBroughtIntoTheTurnedManagersFrameRaisedAndAdjusted) {
    Place(kDeckItem, Vector3::Zero());
    // Moved only after the deck was placed, so the deck travels with the manager and the ray at
    // (10.7, 4.9) still meets it. A quarter turn maps local z to world x and local x to minus
    // world z.
    manager->GetTransform()->SetPositionAndRotation(
        {10.0f, 0.0f, 5.0f},
        BuildingManager::GetRotation(EBuildingRotation::Right, tw::Quaternion::Identity()));
    editor->BeginBuilding();
    // The deck's top is at 0.3; world offset (0.7, -0.1) is local (0.1, 0.7) in the turned
    // frame. Raised to 0.61 and floored per cell: (0, 1.2, 0.6).
    editor->DoTrackUpdate(Down(10.7f, 4.9f));
    ExpectNear(Ghost().GetTransform()->GetLocalPosition(), {0.0f, 1.2f, 0.6f});
    EXPECT_FALSE(editor->CurrentBuildingSnapped);

    // A floor takes the raised point itself.
    editor->SetCurrentBuildingItemId(kDeckItem);
    // Changing the item replaced the ghost, so the same ray is followed again to position the new
    // one.
    editor->DoTrackUpdate(Down(10.7f, 4.9f));
    ExpectNear(Ghost().GetTransform()->GetLocalPosition(), {0.1f, 0.61f, 0.7f});
}

TEST_F(BuildingEditorTest, AStorageOverTheDeckAlignsToItsSectionAndIsSnapped) {
    Place(kDeckItem, Vector3::Zero());
    editor->SetCurrentBuildingItemId(kStorageItem);
    editor->BeginBuilding();
    // The hit at (0.8, -1.0) lies inside the deck's 3-unit section around the origin, so the
    // storage goes to the section's centre, one cell up at 0.6.
    editor->DoTrackUpdate(Down(0.8f, -1.0f));
    ExpectNear(Ghost().GetTransform()->GetLocalPosition(), {0.0f, 0.6f, 0.0f});
    EXPECT_TRUE(editor->CurrentBuildingSnapped);
    EXPECT_TRUE(editor->CurrentBuildingValid) << "an only-track piece snapped by its section";
}

TEST_F(BuildingEditorTest, AMissPutsTheGhostOnTheManagersPlaneOnlyAheadAlongTheRay) {
    // Raising the manager tells its own plane from the world's ground: at height 1 the ray ends at
    // x = 24, at height 0 it would end at 25.
    manager->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
    editor->BeginBuilding();
    // From height 5 down to 1 the ray falls 4 units and moves 4 along x, from 20 to 24.
    editor->DoTrackUpdate(tw::Ray({20.0f, 5.0f, 0.0f}, {1.0f, -1.0f, 0.0f}));
    // Unadjusted: 24 is no cell centre.
    ExpectNear(Ghost().GetTransform()->GetPosition(), {24.0f, 1.0f, 0.0f});
    EXPECT_FALSE(editor->CurrentBuildingSnapped);

    struct Case {
        const char* name;
        tw::Ray ray;
    };
    // Neither ray meets the plane ahead of its origin. The upward one would meet it 4 units
    // behind, at x = 16, so solving for the plane without looking at the sign would move the ghost
    // there. It has to stay at 24 instead.
    const Case away[] = {{"PointingUp", tw::Ray({20.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 0.0f})},
                         {"Parallel", tw::Ray({20.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f})}};
    for (const Case& c : away) {
        SCOPED_TRACE(c.name);
        editor->DoTrackUpdate(c.ray);
        ExpectNear(Ghost().GetTransform()->GetPosition(), {24.0f, 1.0f, 0.0f});
    }
}

// In each row valid equals cellFree and (not onlyTrack or overTrack): a track can satisfy the
// piece's own rule but never makes up for an occupied cell.
struct ValidityCase {
    const char* name;
    bool onlyTrack;
    bool overTrack;
    bool cellFree;
    bool valid;
};

class GhostValidityTest : public EditorTest, public ::testing::WithParamInterface<ValidityCase> {};

TEST_P(GhostValidityTest, NeedsATrackOnlyWhenTheKindSaysSoAndFreeCellsAlways) {
    const ValidityCase& c = GetParam();
    editor->BeginBuilding();
    // The flag belongs to the ghost object, so it can be set only after BeginBuilding made the
    // ghost and must be set before the update reads it.
    Ghost().OnlyTrack = c.onlyTrack;
    // Cell (10, 0, 0) at x = 6: the track's box there, or the plane below the ray.
    if (c.overTrack)
        Track({10, 0, 0}, EBuildingRotation::None);
    // Only the cell's state is changed. No real piece stands there, so the ray hits nothing extra
    // and nothing becomes aimed.
    if (!c.cellFree)
        manager->GetGridDataFromGPosition({10, 0, 0})->State = EGridState::Building;
    editor->DoTrackUpdate(Down(6.0f, 0.0f));
    EXPECT_EQ(Ghost().GetGridPosition(), (Vector3Int{10, 0, 0}));
    EXPECT_EQ(editor->CurrentBuildingSnapped, c.overTrack);
    EXPECT_EQ(editor->CurrentBuildingValid, c.valid);
    const tw::Material* tint =
        c.valid ? manager->MatBuildingGREEN.Get() : manager->MatBuildingRED.Get();
    EXPECT_EQ(Looks(Ghost()), std::vector<const tw::Material*>{tint});
    EXPECT_TRUE(Shown(Ghost())) << "nothing is aimed";
    // This holds for the valid rows too: a green ghost alone is not enough to place a piece.
    EXPECT_EQ(editor->DoSpawn(), false) << "the player holds no ingredients";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GhostValidityTest,
    ::testing::Values(ValidityCase{"AnywhereOnFreeCells", false, false, true, true},
                      ValidityCase{"AnywhereOnAnOccupiedCell", false, false, false, false},
                      ValidityCase{"OnlyTrackUnsnappedIsRedOnFreeCells", true, false, true, false},
                      ValidityCase{"OnlyTrackOnATrack", true, true, true, true},
                      ValidityCase{"OnlyTrackOnATrackOverAnOccupiedCell", true, true, false,
                                   false}),
    [](const ::testing::TestParamInfo<ValidityCase>& rInfo) { return rInfo.param.name; });

// Runs through the combinations of aimed piece and ghost colour. A red ghost is hidden only while
// a piece is aimed; a red one over nothing and a green one over a piece both show.
TEST_F(BuildingEditorTest, TheAimedPieceIsTintedAndHidesARedGhost) {
    ::Game::Tidewend::Building* deck = Place(kDeckItem, Vector3::Zero());
    // Taken before any aiming, because the tint replaces the materials and this list is what they
    // are compared with afterwards.
    const std::vector<const tw::Material*> wood = Looks(*deck);
    editor->BeginBuilding();
    Ghost().OnlyTrack = true;
    // The ray meets the deck's surface and no track, so the ghost does not snap, and with
    // OnlyTrack set that makes it red.
    editor->DoTrackUpdate(Down(0.0f, 0.0f));
    EXPECT_EQ(editor->AimBuilding.Get(), deck);
    EXPECT_EQ(Looks(*deck), std::vector<const tw::Material*>{manager->MatBuildingAim.Get()});
    EXPECT_FALSE(editor->CurrentBuildingValid);
    EXPECT_FALSE(Shown(Ghost())) << "red while a piece is aimed";

    editor->DoTrackUpdate(Down(20.0f, 0.0f));
    EXPECT_FALSE(editor->IsAimBuilding());
    EXPECT_EQ(Looks(*deck), wood) << "its own materials back";
    EXPECT_TRUE(Shown(Ghost())) << "red, and nothing aimed";

    Ghost().OnlyTrack = false;
    editor->DoTrackUpdate(Down(0.0f, 0.0f));
    EXPECT_TRUE(editor->CurrentBuildingValid);
    EXPECT_TRUE(Shown(Ghost())) << "a green ghost shows while a piece is aimed";
    // Ending must also drop the aim, or the deck would keep the aim material with no later update
    // to restore it.
    editor->EndBuilding();
    EXPECT_FALSE(editor->IsAimBuilding());
    EXPECT_EQ(Looks(*deck), wood);
}

// A held building item switches aiming off altogether, so the recovery call finds no target and
// the deck stays in the saved list.
TEST_F(BuildingEditorTest, WithAHeldBuildingItemAimingMarksNothing) {
    ::Game::Tidewend::Building* deck = Place(kDeckItem, Vector3::Zero());
    editor->SetQuickBuildingItem(kBlockItem);
    editor->BeginBuilding();
    editor->DoTrackUpdate(Down(0.0f, 0.0f));
    EXPECT_FALSE(editor->IsAimBuilding());
    EXPECT_EQ(Looks(*deck).size(), 1u);
    EXPECT_NE(Looks(*deck)[0], manager->MatBuildingAim.Get());
    editor->DoRecoveryAimBuilding();
    EXPECT_EQ(Building().BuildingStateList.size(), 1u);
}

TEST_F(BuildingEditorTest, RecoveryDismantlesTheAimedPiece) {
    Place(kDeckItem, Vector3::Zero());
    editor->BeginBuilding();
    // This update is what sets the aimed piece; the recovery takes no target of its own.
    editor->DoTrackUpdate(Down(0.0f, 0.0f));
    ASSERT_TRUE(editor->IsAimBuilding());
    editor->DoRecoveryAimBuilding();
    EXPECT_FALSE(editor->IsAimBuilding());
    EXPECT_TRUE(Building().BuildingStateList.empty());
    // The player is given no wood in this test, so all 4 come from dismantling the deck.
    EXPECT_EQ(Player().GetItemCount(kWood, false), 4) << "the recipe comes back";
}

// The obstacle's position counts only when obstacle is not 0.
struct PostCase {
    const char* name;
    float x;
    int32_t obstacle;  // a piece placed beside the post, or 0
    Vector3 obstacleAt;
    bool valid;
};

class PostPlacementTest : public EditorTest, public ::testing::WithParamInterface<PostCase> {};

// The post reaches 0.15 to each side of the ray. At 0.2 that is 0.35, past the obstacle faces at
// 0.3, although the ray itself passes them. The wall blocks it along z. The block does so along x
// and by height, since the post's top at 3.0 is above the block's underside at 2.7.
TEST_P(PostPlacementTest, StandsWhereItsBoxIsClearAndTheShipIsBelow) {
    const PostCase& c = GetParam();
    Place(kDeckItem, Vector3::Zero());
    if (c.obstacle != 0) {
        ASSERT_NE(Place(c.obstacle, c.obstacleAt), nullptr);
    }
    // Across the track the ray passes first: posts never snap.
    Track({0, 2, 0}, EBuildingRotation::Back);
    editor->SetCurrentBuildingItemId(kPostItem);
    editor->BeginBuilding();
    // The obstacles' faces are at z 0.3 and x 0.3: the ray passes them, the post's box
    // (0.15 about the ray, from 1.2 to 3.0 high) reaches them.
    editor->DoTrackUpdate(Down(c.x, 0.2f));
    EXPECT_FALSE(editor->CurrentBuildingSnapped);
    EXPECT_EQ(editor->CurrentBuildingValid, c.valid);
    // The deck ends 1.5 from its centre, so only rows above it have a known resting place. There x
    // and z stay those of the ray, since 0.2 is no multiple of the 0.6 cell.
    if (c.x < 1.5f)
        ExpectNear(Ghost().GetTransform()->GetLocalPosition(), {c.x, 1.2f, 0.2f});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostPlacementTest,
    ::testing::Values(PostCase{"OnTheDeck", 0.2f, 0, {}, true},
                      PostCase{"IntoAWall", 0.2f, kWallItem, {0.0f, 0.6f, 0.6f}, false},
                      // Only the collider's centre lifts the box into a block at 2.7..3.3.
                      PostCase{"UpIntoABlock", 0.2f, kBlockItem, {0.6f, 3.0f, 0.0f}, false},
                      PostCase{"OverTheWater", 8.0f, 0, {}, false}),
    [](const ::testing::TestParamInfo<PostCase>& rInfo) { return rInfo.param.name; });

TEST_F(BuildingEditorTest, APieceWithoutColliderTestsTheBoxOfItsCells) {
    Place(kDeckItem, Vector3::Zero());
    editor->SetCurrentBuildingItemId(kPostItem);
    editor->BeginBuilding();
    ::Game::Tidewend::Building& post = Ghost();
    // The collider has to be gone before CanBuilding runs a few lines below, or its box would be
    // used instead of the cells.
    tw::Object::DestroyImmediate(post.GetComponent<tw::BoxCollider>());
    post.Min = {-1, 0, -1};
    post.Max = {1, 2, 1};
    // Cells 0..2 high above an origin at 1.2: a box from 1.2 to 2.4 is clear of the deck ...
    post.GetTransform()->SetLocalPosition({0.0f, 1.2f, 0.0f});
    EXPECT_TRUE(post.CanBuilding(*manager));
    // ... and from 0 to 1.2 it is in it.
    post.GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(post.CanBuilding(*manager));
}

// A ghost's Rotation field and the turn it shows can differ, and it is the field that gets saved.
TEST_F(BuildingEditorTest, PlacingOnAnUnturnedTrackStoresTheGhostsRotation) {
    Player().QuickBuildingItem = kDeckItem;
    editor->BeginBuilding();
    editor->DoRotation();
    editor->DoRotation();
    // Two turns lead over Right to Back, so the fresh ghost began at Forward.
    ASSERT_EQ(Ghost().Rotation, EBuildingRotation::Back);
    // A track with rotation None leaves the ghost's field at Back but shows it unturned.
    Track({5, 0, 0}, EBuildingRotation::None);
    editor->DoTrackUpdate(Down(3.0f, 0.0f));
    EXPECT_EQ(Ghost().GetTransform()->GetLocalRotation(), tw::Quaternion::Identity())
        << "shown unturned";
    ASSERT_TRUE(editor->DoSpawn());
    ASSERT_EQ(Building().BuildingStateList.size(), 1u);
    EXPECT_EQ(Building().BuildingStateList[0]->Rotation, EBuildingRotation::Back);
    EXPECT_EQ(Building().BuildingStateList[0]->Position, Vector3(3.0f, 0.0f, 0.0f));
}

TEST_F(BuildingEditorTest, TheDumpNamesTheGhostAndTheAimedPiece) {
    EXPECT_TRUE(BuildingEditorState::Collect().IsObject());
    // Without a ghost the dump is still an object and simply lacks the member, so a reader has to
    // test for it before using it.
    EXPECT_EQ(BuildingEditorState::Collect().Find("ghost"), nullptr);
    Place(kDeckItem, Vector3::Zero());
    editor->SetCurrentBuildingItemId(kStorageItem);
    editor->BeginBuilding();
    editor->DoTrackUpdate(Down(0.0f, 0.0f));
    const tw::JsonValue state = BuildingEditorState::Collect();
    const tw::JsonValue* ghost = state.Find("ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->Find("template")->GetString(), "EditorTest_Storage");
    // The storage stands one cell above the deck, at local height 0.6, hence cell 1.
    EXPECT_EQ(ghost->Find("cell")->Find("y")->GetInt(), 1);
    EXPECT_TRUE(ghost->Find("snapped")->GetBool());
    EXPECT_TRUE(ghost->Find("valid")->GetBool());
    const tw::JsonValue* aimed = state.Find("aimed");
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ(aimed->Find("item")->GetInt(), kDeckItem);
    EXPECT_EQ(aimed->Find("cell")->Find("x")->GetInt(), 0);
}

}  // namespace
}  // namespace Game::Tidewend
