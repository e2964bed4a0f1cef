/*
 * Checks how the player reacts to what lies around it: which ground it rides, which landings
 * count, when gravity is switched off beside a ship, and what the aiming rays report. A test
 * spawns the player, builds colliders on named layers, places the player and runs frames until the
 * periodic probe has looked. The probe's result appears as the player's parent, as its ship,
 * island and water flags, and as matching flags on the world. Spawning itself runs a frame with a
 * probe, so ground built afterwards is noticed at a later one. Events are collected through
 * delegates that write into locals of the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/CharacterPlayer.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/objects/IPickHUD.h"
#include "game/world/IslandPrefab.h"
#include "game/world/ShipControl.h"
#include "tests/game/characters/PlayerControllerTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

// An aimable object that names itself.
class NamedHUD : public tw::Behaviour, public IPickHUD {
  public:
    std::string DisplayName() const override { return GetName(); }
    tw::GameObject* GO() const override { return GetGameObject(); }
    tw::ui::RectTransform* CreateHUD() override { return nullptr; }
    void DestroyHUD(tw::ui::RectTransform*) override {}
    void DoAction() override {}
};

class PlayerGroundTest : public PlayerControllerTest {
  protected:
    // An island whose ground is a collider on a child, as generated islands have it.
    IslandPrefab* Island(const char* rName, float x, float z) {
        tw::GameObject* go = tw::GameObject::Create(rName);
        go->GetTransform()->SetPosition({x, 0.0f, z});
        auto* island = go->AddComponent<IslandPrefab>();
        auto setting = std::make_unique<IslandGeneratorSetting>();
        setting->DisplayName = rName;
        // The island refers to a setting that the fixture owns. Moving the unique_ptr into the
        // vector below leaves the setting at the same address, and so does later growth of the
        // vector.
        island->Setting = tw::Ref<IslandGeneratorSetting>(setting.get());
        settings.push_back(std::move(setting));
        Ground("Terrain", "IslandCollider", x, z, 1.0f, {10.0f, 1.0f, 10.0f}, go->GetTransform());
        return island;
    }

    // A ship whose pieces hang under its building root.
    tw::Transform* Ship(float x, float z, float rTop) {
        tw::GameObject* ship = tw::GameObject::Create("Ship");
        tw::GameObject* root = tw::GameObject::Create("BuildingRoot", ship->GetTransform());
        ship->AddComponent<ShipControl>()->BuildingRoot =
            tw::Ref<tw::Transform>(root->GetTransform());
        Ground("Piece", "ShipBuilding", x, z, rTop, {10.0f, 1.0f, 10.0f}, root->GetTransform());
        return root->GetTransform();
    }

    // On a plain floor, where the probe finds no ground and the player does not sink.
    void StandStill() {
        Ground("Floor", "Default", 0.0f, 0.0f, 0.0f);
        PlaceOn(0.0f, 0.0f, 0.0f);
        Frame(kFrame);
    }

    tw::Transform* Parent() const { return player->GetTransform()->GetParent(); }

    // Owns the settings of the islands built in a test, so they live as long as the fixture does.
    std::vector<std::unique_ptr<IslandGeneratorSetting>> settings;
};

// Expected parent and flags for one kind of ground. The parent is returned by the builder, since
// it does not exist until the test runs.
struct ProbeCase {
    const char* name;
    // Builds the ground under (0, 0, 0) and gives the parent the player should ride.
    std::function<tw::Transform*(PlayerGroundTest&)> ground;
    bool inShip;
    bool inIsland;
    bool inWater;
};

void PrintTo(const ProbeCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

// The lambdas in the table are not members of the fixture, so the two protected builders are made
// public here for them.
class PlayerProbeTest : public PlayerGroundTest, public ::testing::WithParamInterface<ProbeCase> {
  public:
    using PlayerGroundTest::Island;
    using PlayerGroundTest::Ship;
};

TEST_P(PlayerProbeTest, RidesWhatTheGroundProbeFinds) {
    const ProbeCase& c = GetParam();
    Spawn();
    // Built after the spawn and before the placing, so the probe in the next frame is the first to
    // meet this ground under the player.
    tw::Transform* expected = c.ground(*this);
    PlaceOn(0.0f, 1.0f, 0.0f);
    Frame(kFrame);
    EXPECT_EQ(Parent(), expected);
    EXPECT_EQ(player->InShip(), c.inShip);
    EXPECT_EQ(player->InIsland() != nullptr, c.inIsland);
    EXPECT_EQ(player->InWater(), c.inWater);
    // The world keeps its own copy of the three answers, which must agree with the player's.
    EXPECT_EQ(World().PlayerInShip(), c.inShip);
    EXPECT_EQ(World().PlayerInIsland(), c.inIsland);
    EXPECT_EQ(World().PlayerInWater(), c.inWater);
}

// The layer decides between ship, island and water, and the owning component decides the parent.
// The two can differ: a loose ship piece counts as ship but gives no parent, while island ground
// without an island counts as water.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerProbeTest,
    ::testing::Values(
        ProbeCase{"OnAnIslandItRidesTheIsland",
                  [](PlayerGroundTest& t) {
                      // The cast holds because this table is run by PlayerProbeTest alone, so the
                      // fixture passed in is always one.
                      return static_cast<PlayerProbeTest&>(t).Island("Isle", 0, 0)->GetTransform();
                  },
                  false, true, false},
        ProbeCase{"IslandGroundWithoutAnIslandRidesNothing",
                  [](PlayerGroundTest&) -> tw::Transform* {
                      PlayerControllerTest::Ground("Rock", "IslandCollider", 0, 0, 1.0f);
                      return nullptr;
                  },
                  false, false, true},
        ProbeCase{
            "OnAShipPieceItRidesTheBuildingRoot",
            [](PlayerGroundTest& t) { return static_cast<PlayerProbeTest&>(t).Ship(0, 0, 1.0f); },
            true, false, false},
        ProbeCase{"AShipPieceWithoutAShipRidesNothing",
                  [](PlayerGroundTest&) -> tw::Transform* {
                      PlayerControllerTest::Ground("Loose", "ShipBuilding", 0, 0, 1.0f);
                      return nullptr;
                  },
                  true, false, false},
        ProbeCase{"OtherLayersAreNotGround",
                  [](PlayerGroundTest&) -> tw::Transform* {
                      PlayerControllerTest::Ground("Floor", "Default", 0, 0, 1.0f);
                      return nullptr;
                  },
                  false, false, true},
        ProbeCase{"GroundBelowTheProbesReachIsWater",
                  [](PlayerGroundTest&) -> tw::Transform* {
                      // Its top is 3.5 below the height at which the player is placed, on a layer
                      // that would otherwise count as ship.
                      PlayerControllerTest::Ground("Low", "ShipBuilding", 0, 0, -2.5f);
                      return nullptr;
                  },
                  false, false, true},
        ProbeCase{"NothingBelowIsWater",
                  [](PlayerGroundTest&) -> tw::Transform* { return nullptr; }, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The ride is asserted first, so that the missing parent afterwards is a real change and not the
// starting state.
TEST_F(PlayerGroundTest, TheProbeLeavesARiddenParentForNone) {
    Spawn();
    tw::Transform* root = Ship(0, 0, 1.0f);
    PlaceOn(0.0f, 1.0f, 0.0f);
    Frame(kFrame);
    ASSERT_EQ(Parent(), root);
    // Riding keeps the world position at the change of parent.
    const Vector3 at(30.0f, 0.0f, 0.0f);
    player->GetTransform()->SetPosition(at);
    Frame(kFrame);
    EXPECT_EQ(Parent(), nullptr);
    EXPECT_NEAR(player->GetTransform()->GetPosition().x, 30.0f, 1e-4f);
}

// The event fires on the first visit to an island, and the island itself remembers it in
// PlayerLanded. Leaving and coming back therefore adds nothing.
TEST_F(PlayerGroundTest, OnlyTheFirstLandingOnAnIslandCounts) {
    Spawn();
    std::vector<std::string> landings;
    world.Events().OnStatLandingIsland += Skerrow::Delegate<void(IslandGeneratorSetting*)>(
        [&landings](IslandGeneratorSetting* rSetting) {
            landings.push_back(rSetting ? rSetting->DisplayName : "none");
        });
    IslandPrefab* isle = Island("Isle", 0, 0);
    Island("Other", 40, 0);
    const struct {
        float x;
        std::vector<std::string> landings;
    } steps[] = {
        {0, {"Isle"}}, {0, {"Isle"}}, {20, {"Isle"}}, {0, {"Isle"}}, {40, {"Isle", "Other"}},
    };
    for (const auto& step : steps) {
        PlaceOn(step.x, 1.0f, 0.0f);
        Frame(kFrame);
        EXPECT_EQ(landings, step.landings) << "at x " << step.x;
    }
    EXPECT_TRUE(isle->PlayerLanded);
}

// The ship is built after the spawn frame's probe, so the player learns of it at the next probe:
// not yet after 0.04 s, but by 0.06 s.
TEST_F(PlayerGroundTest, TheProbeRunsEveryTickNotEveryFrame) {
    Spawn();
    Ship(0, 0, 1.0f);
    PlaceOn(0.0f, 1.0f, 0.0f);
    Frame(0.02);  // 0.12: 0.02 after the spawn frame's probe
    EXPECT_FALSE(player->InShip());
    Frame(0.02);
    EXPECT_FALSE(player->InShip());
    Frame(0.02);  // 0.06 after it
    EXPECT_TRUE(player->InShip());
}

// Swimming in open water, then pressing against the ship's side, then swimming away.
TEST_F(PlayerGroundTest, GravityComesBackOnceTheProbeFindsNoShip) {
    Spawn();
    const float start = player->Gravity;
    ASSERT_EQ(start, PlayerTemplate::kGravity);
    Ship(0, 0, 0.4f);  // its side at x = 5
    Frame(kFrame);     // registered in its start, which stops the player's walk
    // One metre from the side and below the deck's top of 0.4, so a cast towards -x meets the side
    // and not the deck.
    player->GetTransform()->SetPosition({6.0f, -0.6f, 0.0f});
    player->OnMove(tw::InputValue(tw::Vector2(-1.0f, 0.0f)));
    Frame(kFrame);
    EXPECT_EQ(player->Gravity, 0.0f) << "the boarding cast meets the ship's side";
    player->OnMove(tw::InputValue(tw::Vector2(1.0f, 0.0f)));
    // The player now walks away, so the cast misses the ship, and the probe, finding no ship
    // either, restores the gravity.
    Frame(kFrame);
    EXPECT_EQ(player->Gravity, start) << "a player that once met the ship hovers for ever";
}

// The counterpart of the restoring above: a probe that does find the ship must leave the gravity
// alone. The zero is set by hand, so no boarding cast is needed.
TEST_F(PlayerGroundTest, OnTheShipGravityStaysWhatTheBoardingMadeIt) {
    Spawn();
    Ship(0, 0, 1.0f);
    PlaceOn(0.0f, 1.0f, 0.0f);
    player->Gravity = 0.0f;
    Frame(kFrame);
    EXPECT_TRUE(player->InShip());
    EXPECT_EQ(player->Gravity, 0.0f);
}

struct BoardingCase {
    const char* name;
    float x;      // the swimmer's place; the ship's side is at x = 5
    float stick;  // along x
    bool boards;
};

void PrintTo(const BoardingCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class PlayerBoardingTest : public PlayerGroundTest,
                           public ::testing::WithParamInterface<BoardingCase> {};

// Zero gravity is the sign that the cast met the ship. The swimmer's height is the same in all
// rows; distance and stick decide.
TEST_P(PlayerBoardingTest, TheCastAlongTheWalkFindsTheShip) {
    const BoardingCase& c = GetParam();
    Spawn();
    Ship(0, 0, 0.4f);
    Frame(kFrame);  // registered in its start, which stops the player's walk
    player->GetTransform()->SetPosition({c.x, -0.6f, 0.0f});
    player->OnMove(tw::InputValue(tw::Vector2(c.stick, 0.0f)));
    Frame(kFrame);
    EXPECT_EQ(player->Gravity == 0.0f, c.boards);
}

// From x = 6 the side is 1 m away and from x = 8 it is 3 m, past the cast's 2 m. A stick at rest
// gives no direction to cast in, so standing close is not enough.
INSTANTIATE_TEST_SUITE_P(Table, PlayerBoardingTest,
                         ::testing::Values(BoardingCase{"TowardsTheSide", 6.0f, -1.0f, true},
                                           BoardingCase{"AwayFromTheSide", 6.0f, 1.0f, false},
                                           BoardingCase{"StandingStill", 6.0f, 0.0f, false},
                                           BoardingCase{"BeyondTwoMetres", 8.0f, -1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerGroundTest, ShipPiecesAroundTheBodyLiftItAtFiveMetresASecond) {
    Spawn();
    // A wall of ship pieces beside the swimmer, closer than 1.2 radii to its axis.
    Ground("Side", "ShipBuilding", 0.0f, 0.0f, 2.0f, {1.0f, 4.0f, 1.0f});
    player->GetTransform()->SetPosition({1.08f, -0.6f, 0.0f});
    Frame(kFrame);  // the first frame's probe sets nothing up; measure the next
    const float before = player->GetTransform()->GetPosition().y;
    Frame(kFrame);
    const float rise = player->GetTransform()->GetPosition().y - before;
    // 5 up, Gravity 2 down.
    EXPECT_NEAR(rise, (5.0f - player->Gravity) * static_cast<float>(kFrame), 1e-3f);
}

// The deck under the feet must not count as a piece around the body, or the player would be lifted
// off it again and again. Three seconds give such a climb time to show.
TEST_F(PlayerGroundTest, APlayerStandingOnADeckStaysOnIt) {
    Spawn();
    Ship(0, 0, 0.4f);
    PlaceOn(0.0f, 0.4f, 0.0f);
    // The position is the middle of the body, hence half the height above the deck at 0.4.
    RunUntil(3.0);
    // The lifting capsule starts 1.2 radii under the body's middle, above the feet.
    EXPECT_NEAR(player->GetTransform()->GetPosition().y, 0.4f + PlayerTemplate::kHeight * 0.5f,
                0.05f);
    EXPECT_TRUE(player->InShip());
}

// The event comes with each look, also when the answer is the same as before, so one crate is
// reported three times. After it is gone, a look reports none.
TEST_F(PlayerGroundTest, TheLabelRayReportsWhatIsAimedAtEveryHalfSecondNoneIncluded) {
    // Set before the spawn, so the layer is in place when the player starts.
    world.Setting().PlayerPickHUDLayers = {"Floating"};
    Spawn();
    StandStill();
    const float eye = player->GetTransform()->GetPosition().y + PlayerTemplate::kEyeHeight;
    // A unit cube whose top is half a metre above the eye has its centre at eye level, straight
    // ahead along +z.
    tw::BoxCollider* crate = Ground("Crate", "Floating", 0.0f, 3.0f, eye + 0.5f, {1, 1, 1});
    NamedHUD* hud = crate->GetGameObject()->AddComponent<NamedHUD>();
    std::vector<std::string> seen;
    world.Events().OnPickHUDChanged += Skerrow::Delegate<void(IPickHUD*)>(
        [&seen](IPickHUD* rHUD) { seen.push_back(rHUD ? rHUD->DisplayName() : "none"); });
    // Frames of 0.3 s: a look at 0.7, 1.3 and 1.9, each 0.6 s after the one before.
    RunUntil(2.0, 0.3);
    EXPECT_EQ(seen, (std::vector<std::string>{"Crate", "Crate", "Crate"}));
    EXPECT_EQ(player->PickHUD(), hud);
    // Removed at once and not at the end of a frame, so the next look can no longer meet the
    // crate's collider.
    tw::Object::DestroyImmediate(crate->GetGameObject());
    RunUntil(2.6, 0.3);
    EXPECT_EQ(seen, (std::vector<std::string>{"Crate", "Crate", "Crate", "none"}));
    EXPECT_EQ(player->PickHUD(), nullptr);
}

TEST_F(PlayerGroundTest, TheAimReportNamesTheTargetUnderTheCrossHairWhileAToolIsHeld) {
    Spawn();
    StandStill();
    const float eye = player->GetTransform()->GetPosition().y + PlayerTemplate::kEyeHeight;
    tw::BoxCollider* target = Ground("Boar", "Monster", 0.0f, 4.0f, eye + 0.5f, {1, 1, 1});
    target->GetGameObject()->AddComponent<DestructibleObjectComponent>();
    int reports = 0;
    // Reports without a target are left out of the count, so the numbers below stand for reports
    // that name one.
    world.Events().OnPlayerAttackHited += Skerrow::Delegate<void(DestructibleComponent*)>(
        [&reports](DestructibleComponent* rTarget) { reports += rTarget != nullptr ? 1 : 0; });
    RunUntil(1.0);
    EXPECT_EQ(reports, 0) << "nothing held: no tool drive at all";
    HoldTool();
    RunUntil(2.0);
    // At most one every 0.2 s over a second of frames of 0.1 s.
    EXPECT_GE(reports, 3);
    EXPECT_LE(reports, 5);
}

}  // namespace
}  // namespace Game::Tidewend::Testing
