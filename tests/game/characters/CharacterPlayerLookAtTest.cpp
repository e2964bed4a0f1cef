/*
 * Checks that LookAt turns the player towards a world point by setting yaw on the body and a
 * limited pitch, even while camera control is off. One player serves all cases in turn, so each
 * result must not depend on the angles left by the case before.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/characters/CharacterPlayer.h"
#include "tests/game/characters/PlayerControllerTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

class PlayerLookAtTest : public PlayerControllerTest {};

TEST_F(PlayerLookAtTest, FacesThePointWithinThePitchRangeAlsoWithoutCameraControl) {
    struct Case {
        const char* name;
        Vector3 offset;  // from the pitch node
        float yaw;
        float pitch;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 0.0f, 0.0f},
        {"to the right", {10, 0, 0}, 90.0f, 0.0f},
        {"behind", {0, 0, -10}, 180.0f, 0.0f},
        {"ahead and down 45 degrees", {0, -10, 10}, 0.0f, 45.0f},
        {"straight down stops at the lower limit", {0, -10, 0.001f}, 0.0f, 80.0f},
        {"far up stops at the upper limit", {0, 10, 1}, 0.0f, -30.0f},
    };
    world.Setting().PlayerLookUpRange = {80, -30};
    Spawn();
    World().AllowControlCamera = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each case, as turning the body can move the node.
        const Vector3 from = player->Rotation->GetPosition();
        player->LookAt(from + c.offset);
        EXPECT_NEAR(player->FPLookLeftRightAngle, c.yaw, 1e-3f);
        EXPECT_NEAR(player->FPLookUpAngle, c.pitch, 1e-2f);
        const tw::Quaternion body = player->GetTransform()->GetLocalRotation();
        // The absolute value accepts a quaternion and its negative, which are the same rotation.
        EXPECT_NEAR(
            std::abs(tw::Quaternion::Dot(body, tw::Quaternion::AngleAxis(c.yaw, Vector3::Up()))),
            1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace Game::Tidewend::Testing
