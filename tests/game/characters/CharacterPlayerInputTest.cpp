/*
 * Checks how the player turns stick, look and camera-shake input into a move direction, view
 * angles and a camera offset. A test spawns the player, sets weight, control flags or settings on
 * the shared world, then feeds input straight into the player's handlers or through the static
 * controls and the world's events. Move and look results are read right after the call, without a
 * frame in between, while the shake and tip tests run frames first because they depend on game
 * time. The move, look and shake tables each drive one parameterised test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerControls.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterPlayer.h"
#include "game/combat/Shock.h"
#include "tests/game/characters/PlayerControllerTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector2;
using tw::Vector3;

class PlayerInputTest : public PlayerControllerTest {
  protected:
    void Move(float x, float y) { player->OnMove(tw::InputValue(Vector2(x, y))); }
    // Sets the carried weight one above the limit in the properties. The ASSERT ends just this
    // helper when it fails, so the calling test still goes on to its own checks.
    void OverWeight() {
        Player().Weight = CPlayerProperties().Weight + 1.0f;
        ASSERT_TRUE(Player().IsFullWeight());
    }
    PropertiesPlayer& CPlayerProperties() { return *World().CPlayerDestructible->Properties; }

    // Compares by component with a small tolerance, since normalised values such as 0.6 and 0.8
    // have no exact float form.
    static void ExpectNear(Vector3 rActual, Vector3 rExpected) {
        EXPECT_NEAR(rActual.x, rExpected.x, 1e-5f);
        EXPECT_NEAR(rActual.y, rExpected.y, 1e-5f);
        EXPECT_NEAR(rActual.z, rExpected.z, 1e-5f);
    }
};

// A row of the move table: the state change made between two moves, the second stick input and the
// direction expected after it.
struct MoveCase {
    const char* name;
    std::function<void(PlayerInputTest&)> then;  // after a first move forward
    Vector2 input;
    Vector3 direction;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const MoveCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

// Makes two protected members public, because the lambdas in the table are not members of the
// class and could not reach them otherwise.
class PlayerMoveTest : public PlayerInputTest, public ::testing::WithParamInterface<MoveCase> {
  public:
    using PlayerInputTest::OverWeight;
    using PlayerInputTest::World;
};

TEST_P(PlayerMoveTest, TurnsTheStickIntoAMoveDirection) {
    const MoveCase& c = GetParam();
    Spawn();
    // Leaves the direction at (0, 0, 1). A case that expects this value again shows that the
    // second input was ignored, while a case that expects zero shows a real stop.
    Move(0.0f, 1.0f);
    c.then(*this);
    Move(c.input.x, c.input.y);
    ExpectNear(player->MoveDirection(), c.direction);
}

// The slanted stick (0.3, 0.4) has length 0.5, so dividing by it gives (0.6, 0, 0.8). The cast to
// PlayerMoveTest holds because the one test that calls these lambdas passes itself. The names
// become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerMoveTest,
    ::testing::Values(
        MoveCase{"AnyDeflectionIsFullSpeed", [](PlayerInputTest&) {}, {0.1f, 0.0f}, {1, 0, 0}},
        MoveCase{"ASlantedStickKeepsItsDirection",
                 [](PlayerInputTest&) {},
                 {0.3f, 0.4f},
                 {0.6f, 0.0f, 0.8f}},
        MoveCase{"TheStickAtRestStops", [](PlayerInputTest&) {}, {0.0f, 0.0f}, {0, 0, 0}},
        MoveCase{"WithoutControlTheDirectionStays",
                 [](PlayerInputTest&) { PlayerMoveTest::World().AllowControl = false; },
                 {1.0f, 0.0f},
                 {0, 0, 1}},
        MoveCase{"SteeringTheShipIgnoresMoveAndKeepsTheDirection",
                 [](PlayerInputTest&) { PlayerMoveTest::World().InControlShip = true; },
                 {1.0f, 0.0f},
                 {0, 0, 1}},
        MoveCase{"SteeringIgnoresTheStickAtRestToo",
                 [](PlayerInputTest&) { PlayerMoveTest::World().InControlShip = true; },
                 {0.0f, 0.0f},
                 {0, 0, 1}},
        MoveCase{"OverWeightStops",
                 [](PlayerInputTest& t) { static_cast<PlayerMoveTest&>(t).OverWeight(); },
                 {1.0f, 0.0f},
                 {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The gap has to exceed three seconds: after the tip at 4.0 the move at 7.0 is still silent, the
// one at 7.1 shows it, and 10.2 is 3.1 s later and shows it again.
TEST_F(PlayerInputTest, OverWeightTheTipShowsAtMostOnceInThreeSeconds) {
    Spawn();
    OverWeight();
    Watch(world.Events().OnTips, "tip");
    // The stamp starts at 0: nothing before the game's third second.
    const struct {
        double at;
        bool tip;
    } moves[] = {{2.0, false}, {4.0, true}, {5.0, false}, {7.0, false}, {7.1, true}, {10.2, true}};
    for (const auto& m : moves) {
        RunUntil(m.at);
        // Drops what earlier moves logged, so the comparison sees the tip of this move alone.
        log.clear();
        Move(0.0f, 1.0f);
        EXPECT_EQ(log, m.tip ? CallLog{"tip 超重，无法移动！"} : CallLog{}) << "at " << m.at;
        // The player is stopped whether or not the tip is shown.
        ExpectNear(player->MoveDirection(), Vector3::Zero());
    }
}

TEST_F(PlayerInputTest, WithDivingTheMoveFollowsThePitch) {
    Spawn();
    player->Diving = true;
    player->OnLook(Vector2(0.0f, 45.0f));
    Move(0.0f, 1.0f);
    // Half as much down as forward at 45 degrees down.
    ExpectNear(player->MoveDirection(), Vector3(0.0f, -0.5f, 1.0f).Normalized());
    // The pitch stays at 45 degrees, so the level direction after the next move comes from the
    // flag alone. The direction is read again after a new move because that is where it is worked
    // out.
    player->Diving = false;
    Move(0.0f, 1.0f);
    ExpectNear(player->MoveDirection(), Vector3(0.0f, 0.0f, 1.0f));
}

// Sends input through the static controls instead of calling the handler. Once disabled, the
// player no longer receives it and keeps its last direction, which is not reset to zero.
TEST_F(PlayerInputTest, TheControlsReachThePlayerWhileItIsEnabled) {
    Spawn();
    tw::PlayerControls::SendMove(tw::InputValue(Vector2(1.0f, 0.0f)));
    ExpectNear(player->MoveDirection(), Vector3(1, 0, 0));
    player->SetEnabled(false);
    tw::PlayerControls::SendMove(tw::InputValue(Vector2(0.0f, 1.0f)));
    ExpectNear(player->MoveDirection(), Vector3(1, 0, 0));
}

// A row of the look table: the deltas are applied in order, and yaw and pitch are the angles in
// degrees expected after the last one.
struct LookCase {
    const char* name;
    Vector2 range;  // PlayerLookUpRange: x the upper bound, y the lower
    Vector2 speed;
    std::vector<Vector2> deltas;
    float yaw;
    float pitch;
};

void PrintTo(const LookCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class PlayerLookTest : public PlayerInputTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PlayerLookTest, YawsTheBodyAndPitchesTheRotationNode) {
    const LookCase& c = GetParam();
    world.Setting().PlayerLookUpRange = c.range;
    world.Setting().PlayerLookSpeed = c.speed;
    Spawn();
    for (Vector2 delta : c.deltas)
        player->OnLook(delta);
    EXPECT_FLOAT_EQ(player->FPLookLeftRightAngle, c.yaw);
    EXPECT_FLOAT_EQ(player->FPLookUpAngle, c.pitch);
    // The body must carry the yaw and the rotation node the pitch, so each is compared with a
    // rotation about a single axis.
    const tw::Quaternion yaw = tw::Quaternion::AngleAxis(c.yaw, Vector3::Up());
    const tw::Quaternion pitch = tw::Quaternion::AngleAxis(c.pitch, Vector3::Right());
    const tw::Quaternion body = player->GetTransform()->GetLocalRotation();
    const tw::Quaternion node = player->Rotation->GetLocalRotation();
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(tw::Quaternion::Dot(body, yaw)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(tw::Quaternion::Dot(node, pitch)), 1.0f, 1e-5f);
}

// Deltas add up before the limit applies: 30 - 10 gives yaw 20 and 20 - 5 gives pitch 15, while 50
// + 50 stops at 80. In the swapped range, 10 lies below the lower bound 80 and becomes 80; 90
// passes that test but exceeds the upper bound -30 and becomes -30.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerLookTest,
    ::testing::Values(
        LookCase{"DownToEighty", {80, -30}, {1, 1}, {{0, 50}, {0, 50}}, 0.0f, 80.0f},
        LookCase{"UpToThirty", {80, -30}, {1, 1}, {{0, -100}}, 0.0f, -30.0f},
        LookCase{"WithinTheRange", {80, -30}, {1, 1}, {{30, 20}, {-10, -5}}, 20.0f, 15.0f},
        LookCase{"ScaledByTheLookSpeed", {80, -30}, {2, 0.5f}, {{10, 10}}, 20.0f, 5.0f},
        // Swapped by its author: the lower bound is tested first and wins below it.
        LookCase{"ASwappedRangeTestsTheLowerBoundFirst", {-30, 80}, {1, 1}, {{0, 10}}, 0.0f, 80.0f},
        LookCase{"ASwappedRangeAboveBothBoundsTakesTheUpper",
                 {-30, 80},
                 {1, 1},
                 {{0, 90}},
                 0.0f,
                 -30.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Either flag alone blocks the look: first camera control is off, then general control is off with
// camera control back on.
TEST_F(PlayerInputTest, WithoutCameraControlTheLookStays) {
    Spawn();
    World().AllowControlCamera = false;
    player->OnLook(Vector2(30.0f, 20.0f));
    EXPECT_EQ(player->FPLookLeftRightAngle, 0.0f);
    EXPECT_EQ(player->FPLookUpAngle, 0.0f);
    World().AllowControlCamera = true;
    World().AllowControl = false;
    player->OnLook(Vector2(30.0f, 20.0f));
    EXPECT_EQ(player->FPLookLeftRightAngle, 0.0f);
}

// A shake of 1 s whose curve rises from 0 to 1.
Shock RisingShock() {
    Shock shock;
    shock.Curve = tw::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    shock.TimeLength = 1.0f;
    // Scales the curve value: halfway through, the curve gives 0.5 and the camera offset is 0.25.
    shock.Scale = 0.5f;
    return shock;
}

struct ShakeCase {
    const char* name;
    bool onShip;
    bool shipOnly;
    bool plays;
};

void PrintTo(const ShakeCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class PlayerShakeTest : public PlayerInputTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(PlayerShakeTest, AShipOnlyShakePlaysOnlyOnTheShip) {
    const ShakeCase& c = GetParam();
    Spawn();
    if (c.onShip) {
        Ground("Deck", "ShipBuilding", 0.0f, 0.0f, 0.0f);
        PlaceOn(0.0f, 0.0f, 0.0f);
    } else {
        player->GetTransform()->SetPosition({0.0f, -0.6f, 0.0f});
    }
    // The player's place is taken up in a frame. The ASSERT below makes sure the case really
    // starts on or off the ship before the shake is sent.
    Frame(kFrame);
    ASSERT_EQ(player->InShip(), c.onShip);
    Shock shock = RisingShock();
    world.Events().DoCameraShock(&shock, c.shipOnly);
    EXPECT_EQ(player->CameraShock != nullptr, c.plays);
    // The curve starts at 0, so even a playing shake shows no offset at first. Half a second in,
    // the offset tells the two outcomes apart.
    Frame(0.5);
    const Vector3 camera = player->MainCamera->GetTransform()->GetLocalPosition();
    EXPECT_EQ(camera.x != 0.0f, c.plays) << camera.x;
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerShakeTest,
                         ::testing::Values(ShakeCase{"ShipOnlyWhileSwimming", false, true, false},
                                           ShakeCase{"ShipOnlyOnTheShip", true, true, true},
                                           ShakeCase{"AnyWhileSwimming", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, AShakeMovesTheCameraAlongItsCurveAndEndsAtRest) {
    Spawn();
    Shock shock = RisingShock();
    // Starts the shake away from time zero, so the stamp and the elapsed time cannot be confused.
    RunUntil(1.0);
    player->OnCameraShock(&shock, false);
    const float start = player->CameraShockStarTime;
    EXPECT_FLOAT_EQ(start, tw::Time::GameTime());
    // The player plays its own copy: the record it was given may go.
    shock.Scale = 100.0f;
    Frame(0.5);
    const Vector3 half = player->MainCamera->GetTransform()->GetLocalPosition();
    // Uses the time that really passed, divided by the length of 1 s, as the expected curve value.
    const float v = (tw::Time::GameTime() - start) / 1.0f;
    EXPECT_NEAR(half.x, v * 0.5f, 1e-4f);
    EXPECT_NEAR(half.y, v * 0.5f, 1e-4f);
    EXPECT_EQ(half.z, 0.0f);
    // The shake began at about 1.0 and lasts 1 s, so 2.3 lies well past its end. The pointer, the
    // stamp of -1 and the camera position must all be back at rest.
    RunUntil(2.3);
    EXPECT_EQ(player->CameraShock, nullptr);
    EXPECT_EQ(player->CameraShockStarTime, -1.0f);
    EXPECT_EQ(player->MainCamera->GetTransform()->GetLocalPosition(), Vector3::Zero());
}

}  // namespace
}  // namespace Game::Tidewend::Testing
