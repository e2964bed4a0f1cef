/*
 * Checks a camera's conversions between viewport, screen and world space, the choice of the main
 * camera, the search for a camera among children and the refusal of impossible settings.
 * MakeCamera puts a camera on a new object named "Eye", and that name comes back in the error
 * texts the last test looks for. Expected positions are worked out from the default field of view
 * of 60 degrees and the screen size, then compared with a tolerance by ExpectNear.
 */
#include "engine/render/Camera.h"

#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

class CameraTest : public RenderTest {
  protected:
    Camera* MakeCamera(Vector3 position, Quaternion rotation) {
        GameObject* go = GameObject::Create("Eye");
        go->GetTransform()->SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST_F(CameraTest, TheRayThroughTheCentreOfTheViewRunsAlongTheCamera) {
    Quaternion turned = Quaternion::Euler(20.0f, 35.0f, 0.0f);
    Camera* cam = MakeCamera({1, 2, 3}, turned);
    Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    ExpectNear(turned * Vector3::Forward(), ray.direction);
    // The ray starts on the near plane, not at the camera: its origin is the position moved
    // forward by the near distance.
    ExpectNear(Vector3(1, 2, 3) + turned * Vector3::Forward() * cam->GetNearClipPlane(),
               ray.origin);
}

TEST_F(CameraTest, WorldPointsProjectToTheScreenAndBack) {
    Screen::SetSize(1280, 720);
    Camera* cam = MakeCamera({0, 1.7f, 0}, Quaternion::Identity());
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Half of the default 60 degrees, measured vertically. At 10 units the view reaches 10 *
    // tan(30) = 5.77 up and 5.77 * 1280 / 720 = 10.26 to the right.
    float tanHalf = std::tan(30.0f * Mathf::Deg2Rad);
    const Case cases[] = {
        {{0, 1.7f, 10}, {640, 360, 10}},
        // The top edge of the view at 10 units; the right edge at the aspect ratio.
        {{0, 1.7f + 10 * tanHalf, 10}, {640, 720, 10}},
        {{10 * tanHalf * 1280.0f / 720.0f, 1.7f, 10}, {1280, 360, 10}},
    };
    for (const auto& c : cases) {
        ExpectNear(c.screen, cam->WorldToScreenPoint(c.world), 1e-2f);
        // The z of a screen point is its distance in front of the camera, which is what lets the
        // way back find a single world point.
        ExpectNear(c.world, cam->ScreenToWorldPoint(c.screen), 1e-3f);
    }
    // Behind the camera the distance is negative.
    EXPECT_LT(cam->WorldToViewportPoint({0, 1.7f, -5}).z, 0.0f);
    Ray r = cam->ScreenPointToRay({1280, 360, 0});
    ExpectNear(Vector3(10 * tanHalf * 1280.0f / 720.0f, 0, 10).Normalized(), r.direction);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(nullptr, Camera::Main());
    Camera* plain = MakeCamera({}, {});
    Camera* first = MakeCamera({}, {});
    Camera* second = MakeCamera({}, {});
    first->GetGameObject()->SetTag("MainCamera");
    second->GetGameObject()->SetTag("MainCamera");
    // The untagged camera was made before both tagged ones, so being oldest is not enough.
    EXPECT_EQ(first, Camera::Main());
    first->SetEnabled(false);
    EXPECT_EQ(second, Camera::Main());
    // Switching off the whole object must drop its camera just as disabling the component did
    // above.
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(nullptr, Camera::Main());
    EXPECT_EQ(std::vector<Camera*>{plain}, Camera::AllCameras());
}

TEST_F(CameraTest, TheFirstCameraAmongTheChildrenIsFound) {
    GameObject* player = GameObject::Create("Player");
    GameObject* rotation = GameObject::Create("Rotation", player->GetTransform());
    GameObject* hidden = GameObject::Create("Off", rotation->GetTransform());
    hidden->AddComponent<Camera>();
    // This camera comes before "Eye" in the hierarchy, so the search passes only if it skips
    // inactive objects.
    hidden->SetActive(false);
    GameObject* eye = GameObject::Create("Eye", rotation->GetTransform());
    Camera* cam = eye->AddComponent<Camera>();
    GameObject::Create("Second", rotation->GetTransform())->AddComponent<Camera>();
    EXPECT_EQ(cam, player->GetTransform()->Find("Rotation")->GetComponentInChildren<Camera>());
}

TEST_F(CameraTest, ImpossibleSettingsAreRefused) {
    Camera* cam = MakeCamera({}, {});
    cam->SetFieldOfView(0.0f);
    cam->SetClipPlanes(5.0f, 1.0f);
    // A refused call leaves the earlier values standing, here the defaults.
    EXPECT_EQ(60.0f, cam->GetFieldOfView());
    EXPECT_EQ(0.3f, cam->GetNearClipPlane());
    EXPECT_EQ(1000.0f, cam->GetFarClipPlane());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Camera 'Eye': a field of view of 0 degrees is not possible"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Camera 'Eye': clip planes 5 to 1 are not possible"));
}

}  // namespace
}  // namespace tw::testing
