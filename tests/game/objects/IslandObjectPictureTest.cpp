/*
 * Draws all island objects and crops in one offscreen picture and checks it by counting green and
 * grey pixels. The scene is built from a sun, a sky, a sea, a box of sand and one copy of each
 * template, then rendered for ten frames and read back. Where no offscreen rendering is available,
 * the test is skipped. Templates, render assets, input state and copy hooks are shared by the
 * process, so the test clears or restores them at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/WaterSurface.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/objects/IslandObjectTemplates.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/pool/TemplateLibrary.h"
#include "tests/engine/app/OffscreenPicture.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Color;
using tw::Vector3;

// Green must lead both other channels by more than 0.06, which keeps the sand out: its base colour
// has more red than green.
bool Green(Color c) {
    return c.g > c.r + 0.06f && c.g > c.b + 0.06f;
}

// The channels must lie close together, and the limits on red leave out near black and near white.
bool Grey(Color c) {
    return std::abs(c.r - c.g) < 0.04f && std::abs(c.g - c.b) < 0.05f && c.r > 0.2f && c.r < 0.75f;
}

// Every island object and crop in a row on a strip of sand beside the sea, drawn by the
// real renderer without a window.
TEST(IslandObjectPictureTest, TheObjectsStandInARowOnTheSand) {
    // The picture helper is set up before the application is created and is handed that
    // application later, when the frames are taken.
    tw::testing::OffscreenPicture picture("island-objects.png");
    tw::RegisterSceneTypes();
    RegisterObjectsTypes();
    const tw::ComponentCopyHooks previousHooks = tw::InstalledComponentCopyHooks();
    tw::InstallFieldCopyHooks();
    tw::AppOptions options;
    options.fixedDt = 1.0 / 30.0;
    auto app = std::make_unique<tw::Application>(options);
    tw::LogCapture log;
    tw::Input::Reset();

    tw::Light* light = tw::GameObject::Create("Sun")->AddComponent<tw::Light>();
    auto* sky = tw::GameObject::Create("Sky")->AddComponent<tw::ProceduralSky>();
    sky->SetLight(light);
    sky->SetDayTime(11.0f);
    tw::GameObject::Create("Ocean")->AddComponent<tw::WaterSurface>()->SetWaveHeight(0.2f);
    tw::GameObject* sand = tw::GameObject::Create("Sand");
    // The box is 1 high and centred at 0.5, so its top lies at y = 1, the height at which the
    // objects are placed. In depth it runs from z = 9 to z = 21.
    sand->GetTransform()->SetPosition({0.0f, 0.5f, 15.0f});
    sand->AddComponent<tw::MeshFilter>()->SetSharedMesh(
        tw::MeshBuilder::Box("Picture_Sand", {34.0f, 1.0f, 12.0f}));
    tw::Material* sandColour = tw::Material::Create(tw::Shaders::kStandard, "Picture_Sand");
    sandColour->SetMainColor(Color(0.86f, 0.78f, 0.58f));
    sand->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(sandColour);

    std::vector<const char*> names(kIslandObjectTemplateNames.begin(),
                                   kIslandObjectTemplateNames.end());
    names.insert(names.end(), kIslandCropTemplateNames.begin(), kIslandCropTemplateNames.end());
    float x = -13.0f;
    for (const char* name : names) {
        tw::GameObject* original = TemplateLibrary::Get(name);
        ASSERT_NE(original, nullptr) << name;
        tw::GameObject* copy = tw::Instantiate(original);
        // The position alone decides the row. The first nine places run from -13 to 7.8; the
        // tenth, at 10.4, passes 8 and moves forward to z = 11 with closer spacing. Adding or
        // removing an object name shifts which names count as crops here.
        const bool crop = x > 8.0f;
        copy->GetTransform()->SetPosition({x, 1.0f, crop ? 11.0f : 15.0f});
        x += crop ? 1.2f : 2.6f;
    }
    tw::testing::AddMainCamera({0.0f, 4.0f, -2.0f}, 0.1f, 2000.0f)
        ->GetTransform()
        ->SetEulerAngles({8.0f, 0.0f, 0.0f});

    if (!picture.Take(*app, 10)) {
        // This early way out has to destroy the application and put the copy hooks back itself,
        // since the clean-up at the end is not reached.
        app.reset();
        tw::InstallComponentCopyHooks(previousHooks);
        GTEST_SKIP() << "no offscreen OpenGL here";
    }
    tw::Image image;
    std::string error;
    ASSERT_TRUE(picture.Read(image, error)) << error;
    // The crowns and blades above the sand's far edge are green; the rocks are grey.
    int green = 0;
    int grey = 0;
    // A step of 4 in both directions samples one pixel in sixteen, so the limits below count
    // samples: 300 stand for about 4800 pixels.
    for (int y = 150; y < 560; y += 4) {
        for (int px = 0; px < image.width; px += 4) {
            const Color c = image.Pixel(px, y);
            green += Green(c) ? 1 : 0;
            grey += Grey(c) ? 1 : 0;
        }
    }
    EXPECT_GT(green, 300) << "leaves";
    EXPECT_GT(grey, 100) << "stone";
    // Errors logged while the scene was built and drawn fail the test even if the picture looks
    // right.
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));

    // The application goes first, while the templates and render assets its scene uses still
    // exist.
    app.reset();
    TemplateLibrary::ClearBuilt();
    tw::RenderAssets::Clear();
    tw::AudioSystem::Shutdown();
    tw::Input::Reset();
    tw::InstallComponentCopyHooks(previousHooks);
}

}  // namespace
}  // namespace Game::Tidewend::Testing
