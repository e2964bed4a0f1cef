/*
 * Generates an island from each authored setting in a scene with sun, sky and sea, checks where
 * its objects stand, then renders it and compares average colours of the picture. The fixture
 * registers the types and points the resources at the repository's assets before anything is
 * loaded, and puts the shared state back afterwards. The placement checks come before the picture,
 * so they still count on a machine that cannot render.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/WaterSurface.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/islandgen/Island.h"
#include "game/islandgen/IslandGenRegistration.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/WorldRegistration.h"
#include "tests/engine/app/OffscreenPicture.h"

namespace Skerrow::WorldGenerator::testing {
namespace {

using tw::Color;

class IslandPictureTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        Game::Tidewend::RegisterIslandGenTypes();
        Game::Tidewend::RegisterObjectsTypes();
        // The spawner templates the settings name.
        Game::Tidewend::RegisterWorldTypes();
        // Hooks and resource root are shared by the whole process. Both are saved before they are
        // replaced, so that TearDown can hand later tests what they had.
        mHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        tw::AppOptions options;
        options.fixedDt = 1.0 / 30.0;
        app = std::make_unique<tw::Application>(options);
        tw::Input::Reset();
        mRoot = tw::Resources::Root();
        tw::Resources::Clear();
        tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    }
    void TearDown() override {
        app.reset();
        Game::Tidewend::TemplateLibrary::ClearBuilt();
        tw::Resources::Clear();
        tw::Resources::SetRoot(mRoot);
        tw::RenderAssets::Clear();
        tw::AudioSystem::Shutdown();
        tw::Input::Reset();
        tw::InstallComponentCopyHooks(mHooks);
    }

    std::unique_ptr<tw::Application> app;
    std::string mRoot;
    tw::ComponentCopyHooks mHooks;
    // Collects messages for the whole test; the last check demands that neither generation nor
    // rendering logged an error.
    tw::LogCapture log;
};

// Each type's smallest style, seeded, with its objects, seen from the sea at an angle.
TEST_P(IslandPictureTest, TheIslandRisesFromTheSeaWithItsObjectsOnTheGround) {
    const std::string type = GetParam();
    tw::testing::OffscreenPicture picture("island-" + type + ".png");
    auto* setting = tw::Resources::Load<IslandGeneratorSetting>("Islands/" + type);
    ASSERT_NE(setting, nullptr);

    tw::Light* light = tw::GameObject::Create("Sun")->AddComponent<tw::Light>();
    auto* sky = tw::GameObject::Create("Sky")->AddComponent<tw::ProceduralSky>();
    sky->SetLight(light);
    sky->SetDayTime(11.0f);
    tw::GameObject::Create("Ocean")->AddComponent<tw::WaterSurface>()->SetWaveHeight(0.3f);

    // The ground is made from this template, so it needs a filter to hold the mesh and a renderer
    // to draw it, and must be assigned before the generation runs.
    tw::GameObject* ground = tw::GameObject::CreateTemplate("IslandGround");
    ground->AddComponent<tw::MeshFilter>();
    ground->AddComponent<tw::MeshRenderer>();
    auto* island = tw::GameObject::Create("Island")->AddComponent<Island>();
    island->LODPrefab = tw::Ref<tw::GameObject>(ground);
    // The generation also draws from the engine's shared generator, so that one is seeded too and
    // each run shows the same island.
    tw::Random::InitState(3);
    island->DoGeneratorForceStyle(setting, 12345u, 0, true);
    const float size = island->Size();
    // The camera is placed by this size, so a useless value ends the test here.
    ASSERT_GT(size, 100.0f);

    // Every scattered object stands on the ground above the sea.
    tw::GameObject* spawned = island->GetChild("Spawn", nullptr);
    ASSERT_NE(spawned, nullptr);
    const int count = spawned->GetTransform()->ChildCount();
    EXPECT_GE(count, 10) << "trees, rocks and crops";
    for (int i = 0; i < count; ++i) {
        const tw::Transform* t = spawned->GetTransform()->GetChild(i);
        EXPECT_GT(t->GetPosition().y, 0.5f) << t->GetGameObject()->GetName() << " in the water";
    }

    // For a size of 120 the camera stands 36 up and 114 back. The island reaches about 60 from its
    // centre, so the view is from over the sea, looking slightly down at the hill.
    tw::testing::AddMainCamera({0.0f, size * 0.3f, -size * 0.95f}, 0.5f, 3000.0f)
        ->GetTransform()
        ->LookAt({0.0f, 4.0f, 0.0f});

    // No picture means a skipped test, not a failed one.
    if (!picture.Take(*app, 6))
        GTEST_SKIP() << "no offscreen OpenGL here";
    tw::Image image;
    std::string error;
    ASSERT_TRUE(picture.Read(image, error)) << error;
    // The hill fills the middle of the view in the ground's hue, well away from the sea's
    // blue; white-grey ground is told by its brightness.
    const Color want = setting->MainMaterial->GetMainColor();
    // The patch runs from x 560 to 719, centred on 640, the middle of the 1280 columns that the
    // sea strip spans. The strip's rows, 660 to 719, are the water in the foreground.
    const Color hill = image.Average(560, 320, 160, 60);
    const Color sea = image.Average(0, 660, 1280, 60);
    // Blue over the mean of red and green, so grey gives 0 at any brightness: (0.2, 0.4, 0.6)
    // gives 0.3, (0.9, 0.9, 0.9) gives 0. That is why snow needs the brightness test below.
    const auto blueness = [](Color c) { return c.b - 0.5f * (c.r + c.g); };
    EXPECT_GT(blueness(sea), 0.1f);
    EXPECT_LT(blueness(hill), blueness(sea) - 0.1f)
        << type << ": " << hill.r << " " << hill.g << " " << hill.b;
    // The material's own colour chooses the check, so a new type falls into a branch by its hue. A
    // ground of (0.9, 0.9, 0.9) fails the green test and is compared by brightness; one that is
    // neither green nor light must only be no bluer than it is red.
    if (want.g > want.r + 0.1f)
        EXPECT_GT(hill.g, hill.r) << type << " green ground";
    else if (want.r > 0.75f && want.b > 0.75f)
        EXPECT_GT(hill.r + hill.g + hill.b, sea.r + sea.g + sea.b + 0.3f) << type << " snow";
    else
        EXPECT_GE(hill.r, hill.b) << type << " olive or sand ground";
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Islands, IslandPictureTest,
                         ::testing::Values("Grassland", "DarkForest", "Swamp", "SnowMountain",
                                           "Desert"),
                         [](const auto& rInfo) { return std::string(rInfo.param); });

}  // namespace
}  // namespace Skerrow::WorldGenerator::testing
