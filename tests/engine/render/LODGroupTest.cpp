/*
 * Checks which level of detail a group picks for a camera, by its height on screen, the quality
 * setting or a forced level, and that badly ordered levels are refused. SetUp gives a group of
 * size 2 a fine level down to a height of 0.5 and a coarse one down to 0.1; a result of -1 means
 * that no level shows.
 */
#include "engine/render/LODGroup.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

class LODGroupTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* eye = GameObject::Create("Eye");
        camera = eye->AddComponent<Camera>();
        GameObject* go = GameObject::Create("Crate");
        group = go->AddComponent<LODGroup>();
        fine = GameObject::Create("Fine", go->GetTransform())->AddComponent<MeshRenderer>();
        coarse = GameObject::Create("Coarse", go->GetTransform())->AddComponent<MeshRenderer>();
        group->SetSize(2.0f);
        ASSERT_TRUE(group->SetLODs(
            {{0.5f, {Ref<MeshRenderer>(fine)}}, {0.1f, {Ref<MeshRenderer>(coarse)}}}));
    }
    void PlaceAt(float distance) { group->GetTransform()->SetPosition({0, 0, distance}); }

    Camera* camera = nullptr;
    LODGroup* group = nullptr;
    MeshRenderer* fine = nullptr;
    MeshRenderer* coarse = nullptr;
};

TEST_F(LODGroupTest, TheLevelFollowsTheHeightOnScreen) {
    // Height on screen = size / (2 distance tan(30 degrees)).
    struct Case {
        float distance;
        int quality;
        int level;
    };
    // With size 2 the height is 1.732 / distance: 0.58 at 3 gives level 0, 0.43 at 4 gives level
    // 1, and 0.09 at 19 shows nothing. Quality 2 keeps the finer levels further out, so 4 gives
    // level 0 and 19 gives level 1.
    const Case cases[] = {
        {1.0f, 2, 0},  {3.0f, 1, 0},   {4.0f, 1, 1},  {4.0f, 2, 0},
        {16.0f, 1, 1}, {19.0f, 1, -1}, {19.0f, 2, 1}, {10.0f, 0, 1},
    };
    for (const auto& c : cases) {
        PlaceAt(c.distance);
        RenderSettings::SetQualityLevel(c.quality);
        EXPECT_EQ(c.level, group->SelectLOD(*camera))
            << "distance " << c.distance << ", quality " << c.quality;
    }
}

TEST_F(LODGroupTest, AForcedLevelHoldsAtAnyDistance) {
    PlaceAt(500.0f);
    group->ForceLOD(0);
    EXPECT_EQ(0, group->SelectLOD(*camera));
    // A number past the end is held to the last level, here 1.
    group->ForceLOD(7);
    EXPECT_EQ(1, group->SelectLOD(*camera));
    // A negative number ends the forcing; by size, 1.732 / 500 = 0.003 is too small for either
    // level.
    group->ForceLOD(-1);
    EXPECT_EQ(-1, group->SelectLOD(*camera));
}

TEST_F(LODGroupTest, LevelsMustGetCoarser) {
    EXPECT_FALSE(group->SetLODs({{0.2f, {}}, {0.4f, {}}}));
    EXPECT_FALSE(group->SetLODs({{1.5f, {}}}));
    // Both refused calls leave the two levels from SetUp in place.
    EXPECT_EQ(2, group->LodCount());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "LODGroup 'Crate': level 1 has the transition height 0.4; the "
                             "heights must fall from level to level within [0, 1]"));
}

}  // namespace
}  // namespace tw::testing
