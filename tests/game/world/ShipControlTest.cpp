/*
 * Drives a ship through single frames and checks how it sails, when it is held and how its
 * building root rides the water. Two motions are kept apart: the ship object moves by wind and
 * oar, while the root below it eases towards the surface and tilts with the waves. MakeShip builds
 * the ship, with a sea on request, and runs one frame to start it; since that frame may already
 * move the ship, tests compare positions before and after a step. The deck's bounds come from the
 * building module and decide both the tilt and the controller's size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/WaterSurface.h"
#include "game/building/MBuilding.h"
#include "game/world/IslandPrefab.h"
#include "game/world/ShipControl.h"
#include "tests/game/characters/PlayerControllerTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

// The bounds of the starting 2 x 2 deck of floors.
const Vector3 kDeckMin{-1.2f, 0.0f, -1.2f};
// Together with kDeckMin this gives a centre of 1.5 and a half width of 2.7 in x and z, with no
// height. The controller test at the end relies on these numbers.
const Vector3 kDeckMax{4.2f, 0.0f, 4.2f};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

bool Finite(tw::Quaternion q) {
    // Rejects NaN as well as infinity, which is what a rotation derived from a plane without a
    // normal could contain.
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A ship far from everything else, with its controller, its building root and, when
// asked, a sea; the tutorial finished and a wind of (0, 0, 1) per second.
class ShipControlTest : public PlayerControllerTest {
  public:
    // Public, like Frame below, because the gate cases are lambdas outside the class and need
    // both.
    static constexpr double kStep = 0.1;
    using PlayerControllerTest::Frame;

    void SetUp() override {
        PlayerControllerTest::SetUp();
        // Step 4 lets the ship sail; the gate test sets 3 to hold it, and other tests use 0 to
        // keep it in place.
        Player().GuideStep = 4;
        // Where the world puts the ship when it registers.
        World().ShipPosition = Vector3(100.0f, 0.0f, 100.0f);
        World().WindDirection = Vector3(0.0f, 0.0f, 1.0f);
        World().WindSpeed = 1.0f;
    }

    ShipControl& MakeShip(bool bWithWater, float fWaveHeight = 0.0f) {
        tw::GameObject* go = tw::GameObject::Create("Ship");
        // The controller, the root and the water are all attached before the first frame, so they
        // are there when the ship starts.
        controller = go->AddComponent<tw::CharacterController>();
        tw::GameObject* root = tw::GameObject::Create("BuildingRoot", go->GetTransform());
        ship = go->AddComponent<ShipControl>();
        ship->BuildingRoot = tw::Ref<tw::Transform>(root->GetTransform());
        if (bWithWater) {
            water = tw::GameObject::Create("Ocean")->AddComponent<tw::WaterSurface>();
            water->SetWaveHeight(fWaveHeight);
            ship->Water = tw::Ref<tw::WaterSurface>(water);
        }
        Frame(kStep);  // started
        return *ship;
    }

    // How far the ship moves in one frame of kStep.
    Vector3 StepMove() {
        const Vector3 before = Position();
        Frame(kStep);
        return Position() - before;
    }

    Vector3 Position() const { return ship->GetTransform()->GetPosition(); }
    tw::Transform& Root() const { return *ship->BuildingRoot; }

    ShipControl* ship = nullptr;
    tw::CharacterController* controller = nullptr;
    tw::WaterSurface* water = nullptr;
};

TEST_F(ShipControlTest, AboardAPushAlongXWithTheWindSailsTwoAlongAndOneDownwindPerSecond) {
    MakeShip(false);
    // The length of 5 must not matter: the oar gives 2 per second along x and the wind 1 along z,
    // so a frame of 0.1 s moves the ship by (0.2, 0, 0.1).
    ship->DoMoveDirection({5.0f, 0.0f, 0.0f}, 10.0f);  // not normalised: the speed is fixed
    ExpectNear(StepMove(), Vector3(2.0f, 0.0f, 1.0f) * static_cast<float>(kStep));
    // Holds the move of one frame, not of one second.
    ExpectNear(ship->PresecondMovment(), Vector3(0.2f, 0.0f, 0.1f));
}

TEST_F(ShipControlTest, WithThePlayerOffTheShipBothPartsAreScaledByTheOutRate) {
    MakeShip(false);
    Spawn();  // high in the air above the ship's place: not aboard
    ASSERT_FALSE(World().PlayerInShip());
    ship->DoMoveDirection({1.0f, 0.0f, 0.0f}, 10.0f);
    // The rate of 0.3 applies to oar and wind alike: 0.2 and 0.1 shrink to 0.06 and 0.03.
    ExpectNear(StepMove(), Vector3(2.0f, 0.0f, 1.0f) * (0.3f * static_cast<float>(kStep)));
}

struct GateCase {
    const char* name;
    // Puts one gate in force. It runs after the ship was built and pushed, so the push is still
    // active when the gate closes.
    std::function<void(ShipControlTest&, ShipControl&)> hold;
};

class ShipGateTest : public ShipControlTest, public ::testing::WithParamInterface<GateCase> {};

// Each gate stops wind and oar, but the building root still rides the waves.
TEST_P(ShipGateTest, HoldsTheShipButNotTheRide) {
    MakeShip(true, 0.0f);
    // The push lasts 10 s, far beyond the frames run here, so a ship that stands still is held by
    // the gate and not by a push that ran out.
    ship->DoMoveDirection({1.0f, 0.0f, 0.0f}, 10.0f);
    GetParam().hold(*this, *ship);
    ExpectNear(StepMove(), Vector3::Zero());
    // Read after a frame under the gate. The root covers a part of the remaining way per frame, so
    // it is still above its goal and must sink further.
    const float rootY = Root().GetPosition().y;
    Frame(kStep);
    EXPECT_LT(Root().GetPosition().y, rootY) << "eases towards 0.1 below the still sea";
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Gates, ShipGateTest,
    ::testing::Values(
        GateCase{"SharkHoldsOn", [](ShipControlTest&, ShipControl& s) { s.SharkDrop = true; }},
        GateCase{"Anchored",
                 [](ShipControlTest&, ShipControl&) { MWorld::Instance()->ShipStop = true; }},
        GateCase{"TutorialRunning",
                 [](ShipControlTest&, ShipControl&) { MPlayer::Instance()->GuideStep = 3; }},
        GateCase{"PlayerOnAnIsland",
                 [](ShipControlTest& t, ShipControl&) {
                     tw::GameObject* isle = tw::GameObject::Create("Isle");
                     isle->AddComponent<IslandPrefab>();
                     PlayerControllerTest::Ground("Terrain", "IslandCollider", 0.0f, 0.0f, 1.0f,
                                                  {10.0f, 1.0f, 10.0f}, isle->GetTransform());
                     t.Spawn();
                     t.PlaceOn(0.0f, 1.0f, 0.0f);
                     // The world needs a frame to notice that the player now stands on the island.
                     t.Frame(ShipControlTest::kStep);
                     ASSERT_TRUE(MWorld::Instance()->PlayerInIsland());
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShipControlTest, AStrokeDuringAPushAddsItsTimeToIt) {
    MakeShip(false);
    const float start = tw::Time::GameTime();
    // The first push would end at start + 1. The stroke at 0.5 s adds its full second to that end,
    // giving start + 2, where restarting the count would give start + 1.5.
    ship->DoMoveDirection({1.0f, 0.0f, 0.0f}, 1.0f);
    RunUntil(start + 0.5);
    ship->DoMoveDirection({1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_FLOAT_EQ(ship->MoveDirectionTime, start + 2.0f);
    RunUntil(start + 1.9);
    EXPECT_NE(ship->ShipMovment(), Vector3::Zero()) << "still pushing after the first second";
    RunUntil(start + 2.1);
    EXPECT_EQ(ship->ShipMovment(), Vector3::Zero());
    // After the push only the wind moves the ship.
    ExpectNear(StepMove(), Vector3(0.0f, 0.0f, 1.0f) * static_cast<float>(kStep));
}

TEST_F(ShipControlTest, AZeroDirectionGivesNoOarMoveWhileThePushLasts) {
    MakeShip(false);
    ship->DoMoveDirection(Vector3::Zero(), 10.0f);
    EXPECT_EQ(ship->ShipMovment(), Vector3::Zero());
    // A direction this short counts as zero. Scaling it to unit length would turn a tiny rounding
    // remainder into a push at full speed.
    ship->DoMoveDirection({1e-6f, 0.0f, 0.0f}, 10.0f);
    EXPECT_EQ(ship->ShipMovment(), Vector3::Zero());
}

TEST_F(ShipControlTest, ALiftedShipIsBroughtBackToSeaLevelInItsNextMove) {
    MakeShip(false);
    Player().GuideStep = 0;  // no sailing: only the correction moves it
    ship->GetTransform()->SetPosition({100.0f, 0.4f, 100.0f});
    // The whole 0.4 is taken back in one frame; unlike the root's ride, the correction is not
    // eased.
    ExpectNear(StepMove(), Vector3(0.0f, -0.4f, 0.0f));
}

TEST_F(ShipControlTest, TheRootRidesStraightDownTowardsTheSurface) {
    Player().GuideStep = 0;  // the ship itself stays put
    MakeShip(true, 0.0f);
    // The step depends on where the root already is: from -0.01 it would move by (-0.1 + 0.01) *
    // 0.1 = -0.009.
    const Vector3 before = Root().GetPosition();
    Frame(kStep);
    // A tenth of the way to 0.1 below the still sea, straight down.
    ExpectNear(Root().GetPosition() - before, Vector3(0.0f, (-0.1f - before.y) * 0.1f, 0.0f));
}

TEST_F(ShipControlTest, OnCalmWaterTheRootLevelsOutAndStaysLevel) {
    // The deck needs real bounds, so that the wave heights are taken at separate points and form a
    // plane. On a still sea that plane is level.
    MBuilding::Instance()->Min = kDeckMin;
    MBuilding::Instance()->Max = kDeckMax;
    MakeShip(true, 0.0f);
    Frame(kStep);
    EXPECT_EQ(Root().GetLocalRotation(), tw::Quaternion::Identity());
    // A tilted root turns a tenth of the way back in a frame of 0.1 s.
    Root().SetLocalRotation(tw::Quaternion::AngleAxis(10.0f, tw::Vector3::Right()));
    Frame(kStep);
    EXPECT_NEAR(tw::Quaternion::Angle(Root().GetLocalRotation(), tw::Quaternion::Identity()), 9.0f,
                0.05f);
}

TEST_F(ShipControlTest, OnWavesTheRootTiltsWithThem) {
    MBuilding::Instance()->Min = kDeckMin;
    MBuilding::Instance()->Max = kDeckMax;
    MakeShip(true, 1.5f);
    // Two seconds of frames give the eased turn time to build up; the check then asks for a
    // visible tilt, not a certain angle.
    for (int i = 0; i < 20; ++i)
        Frame(kStep);
    const tw::Quaternion tilt = Root().GetLocalRotation();
    EXPECT_TRUE(Finite(tilt));
    EXPECT_GT(tw::Quaternion::Angle(tilt, tw::Quaternion::Identity()), 0.01f);
}

// Without pieces the three wave points coincide: no plane, so no turn and no NaN.
TEST_F(ShipControlTest, WithoutBoundsTheRootKeepsItsRotation) {
    MBuilding::Instance()->Min = Vector3::Zero();
    MBuilding::Instance()->Max = Vector3::Zero();
    MakeShip(true, 1.5f);
    // A tilt of 20 degrees tells keeping apart from levelling: easing back to level would leave
    // about 18 degrees after this frame.
    const tw::Quaternion kept = tw::Quaternion::AngleAxis(20.0f, tw::Vector3::Forward());
    Root().SetLocalRotation(kept);
    Frame(kStep);
    EXPECT_TRUE(Finite(Root().GetLocalRotation()));
    EXPECT_EQ(Root().GetLocalRotation(), kept);
    EXPECT_TRUE(std::isfinite(Root().GetPosition().y));
}

TEST_F(ShipControlTest, EveryBuildingChangeFitsTheControllerRoundThePieces) {
    MakeShip(false);
    MBuilding::Instance()->Min = kDeckMin;
    MBuilding::Instance()->Max = kDeckMax;
    world.Events().BroadcastBuildingChanged();
    // The centre is (-1.2 + 4.2) / 2 = 1.5, and the radius is half the diagonal of the deck, about
    // 3.82, so the circle reaches the corners. The height is the difference in y, first 0 and then
    // 3.
    ExpectNear(controller->GetCenter(), Vector3(1.5f, 0.0f, 1.5f));
    EXPECT_NEAR(controller->GetRadius(), std::sqrt(2.7f * 2.7f * 2.0f), 1e-4f);
    EXPECT_EQ(controller->GetHeight(), 0.0f);
    MBuilding::Instance()->Max = Vector3(4.2f, 3.0f, 4.2f);
    world.Events().BroadcastBuildingChanged();
    EXPECT_FLOAT_EQ(controller->GetHeight(), 3.0f);
    // A ship gone stops listening.
    tw::Object::DestroyImmediate(ship->GetGameObject());
    // Nothing is compared here: a listener left behind would run on a destroyed ship. The ship and
    // controller pointers must not be used any more.
    world.Events().BroadcastBuildingChanged();
}

}  // namespace
}  // namespace Game::Tidewend::Testing
