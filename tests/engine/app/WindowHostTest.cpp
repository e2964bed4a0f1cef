/*
 * Starts a WindowHost on an Application and checks which ShowMode it settles on: offscreen
 * drawing, or a headless run when nothing can or should be drawn. The environment picks the case,
 * through the SDL driver and display variables that EnvVar sets for one test. The drawing tests
 * build a small sea scene, run some frames, and look at the screenshot on disk; they skip
 * themselves where Start falls back to headless. The last test covers the command line option that
 * names the screenshot file.
 */
#include "engine/app/WindowHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AppOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/WaterSurface.h"

namespace tw {
namespace {

// Sets or clears an environment variable for the life of the object.
class EnvVar {
  public:
    // A null value clears the variable. The name is kept as a pointer, so it must outlive the
    // object; the string literals used here do.
    EnvVar(const char* name, const char* value) : mName(name) {
        // The old value is copied into a string because setenv and unsetenv may invalidate the
        // pointer getenv returned. No old value stays distinct from an empty one, so the
        // destructor knows whether to set or to clear.
        if (const char* old = std::getenv(name))
            mOld = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (mOld) {
            setenv(mName, mOld->c_str(), 1);
        } else {
            unsetenv(mName);
        }
    }

  private:
    const char* mName;
    std::optional<std::string> mOld;
};

// The folder lies in the build tree and is kept after the run, so a picture can be looked at when
// a test fails. Tests that check for a new picture must remove the old one first.
std::string PicturePath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(TW_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The plain mean of the channels: (0.2, 0.4, 0.6) gives 0.4.
float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

class WindowHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppOptions options;
        options.fixedDt = 1.0 / 30.0;
        app = std::make_unique<Application>(options);
        Input::Reset();
    }
    // The host goes before the application it was built on, and shared assets and audio go after
    // both. EnvVar objects are locals of the test body, so the environment is already restored
    // when this runs.
    void TearDown() override {
        host.reset();
        app.reset();
        RenderAssets::Clear();
        AudioSystem::Shutdown();
        Input::Reset();
    }
    // The eye is 2.2 above the origin with the default rotation, which puts sky in the upper part
    // of the picture and water in the lower part. The MainCamera tag marks the camera for the game
    // view.
    void BuildScene() {
        RenderSettings::SetFogEnabled(true);
        Light* light = GameObject::Create("Sun")->AddComponent<Light>();
        auto* sky = GameObject::Create("Sky")->AddComponent<ProceduralSky>();
        sky->SetLight(light);
        sky->SetDayTime(15.0f);
        GameObject::Create("Ocean")->AddComponent<WaterSurface>()->SetWaveHeight(0.7f);
        GameObject* eye = GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        eye->GetTransform()->SetPosition({0, 2.2f, 0});
        eye->AddComponent<Camera>()->SetClipPlanes(0.1f, 5000.0f);
    }

    std::unique_ptr<Application> app;
    std::unique_ptr<WindowHost> host;
    LogCapture log;
};

TEST_F(WindowHostTest, TheGameDrawsOffscreenAndKeepsAScreenshot) {
    EnvVar driver("SDL_VIDEODRIVER", "offscreen");
    BuildScene();
    std::string path = PicturePath("window-sea.png");
    // A picture from an earlier run would let the test pass without drawing anything.
    std::filesystem::remove(path);
    host = std::make_unique<WindowHost>(*app);
    ShowSettings show;
    show.screenshot = path;
    // The run below is also 12 frames long, so the picture has to be taken within the run and not
    // at quit.
    show.screenshotFrame = 12;
    ShowMode mode = host->Start(show);
    if (mode == ShowMode::Headless)
        GTEST_SKIP() << "no offscreen OpenGL here";
    EXPECT_EQ(ShowMode::Offscreen, mode);
    EXPECT_EQ(12, app->Run(12));

    Image image;
    std::string error;
    ASSERT_TRUE(Image::ReadPng(path, image, error)) << error;
    ASSERT_EQ(1280, image.width);
    ASSERT_EQ(720, image.height);
    // Takes rows 0 to 249 as sky and rows 470 to 719 as sea. The 220 rows between them, around the
    // horizon, are left out because waves and fog blend the two there.
    Color sky = image.Average(0, 0, 1280, 250);
    Color sea = image.Average(0, 470, 1280, 250);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_LT(Brightness(sea), Brightness(sky) - 0.1f);
    // A grey has b + g equal to 2r and would fail, so the water must lean towards blue and green.
    EXPECT_GT(sea.b + sea.g, 2.0f * sea.r);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Screenshot " + path + " (1280 x 720)"));

    // No sound card here: sound plays silently, and nobody is told off about it.
    EXPECT_TRUE(AudioSystem::IsStarted());
    EXPECT_EQ(0, log.Count(LogLevel::Error));
    EXPECT_EQ(0, log.Count(LogLevel::Warning));
    // The input step runs: the game starts in play mode.
    EXPECT_TRUE(Input::PlayMode());
}

TEST_F(WindowHostTest, ARunWithoutAFrameCountTakesItsPictureWhenItEnds) {
    EnvVar driver("SDL_VIDEODRIVER", "offscreen");
    BuildScene();
    std::string path = PicturePath("window-at-quit.png");
    std::filesystem::remove(path);
    host = std::make_unique<WindowHost>(*app);
    ShowSettings show;
    show.screenshot = path;
    show.openSoundDevice = false;
    if (host->Start(show) == ShowMode::Headless)
        GTEST_SKIP() << "no offscreen OpenGL here";
    app->Run(3);
    // No screenshotFrame was set, so nothing is written while frames run. Quit writes the file
    // before it returns, which is why the next check needs no further frame.
    EXPECT_FALSE(std::filesystem::exists(path));
    Application::Quit();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(AudioSystem::IsStarted());
}

TEST_F(WindowHostTest, WithoutADisplayTheRunSaysSoAndGoesOnHeadless) {
    // The driver variable is cleared too: a forced offscreen driver would let SDL work without a
    // display and hide the case under test.
    EnvVar driver("SDL_VIDEODRIVER", nullptr);
    EnvVar x("DISPLAY", nullptr);
    EnvVar wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_EQ("neither DISPLAY nor WAYLAND_DISPLAY is set", Window::NoDisplayReason());
    host = std::make_unique<WindowHost>(*app);
    EXPECT_EQ(ShowMode::Headless, host->Start({}));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running "
                             "headless"));
    EXPECT_EQ(3, app->Run(3));
    EXPECT_EQ(nullptr, host->GetRenderer());

    // A headless run that was asked for wins over the screenshot: the request brings a warning and
    // does not switch the run to offscreen drawing.
    ShowSettings headless;
    headless.headless = true;
    headless.screenshot = PicturePath("never.png");
    EXPECT_EQ(ShowMode::Headless, host->Start(headless));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "A screenshot needs drawing, and a headless run draws nothing"));
}

TEST_F(WindowHostTest, WithoutADisplayAScreenshotIsDrawnOffscreen) {
    EnvVar driver("SDL_VIDEODRIVER", nullptr);
    EnvVar x("DISPLAY", nullptr);
    EnvVar wayland("WAYLAND_DISPLAY", nullptr);
    BuildScene();
    host = std::make_unique<WindowHost>(*app);
    ShowSettings show;
    show.screenshot = PicturePath("no-display.png");
    show.screenshotFrame = 2;
    show.openSoundDevice = false;
    ShowMode mode = host->Start(show);
    // Checked before the skip, since the message is due even where offscreen OpenGL then turns out
    // not to work.
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): drawing "
                             "offscreen for the screenshot"));
    if (mode == ShowMode::Headless)
        GTEST_SKIP() << "no offscreen OpenGL here";
    EXPECT_EQ(ShowMode::Offscreen, mode);
    app->Run(2);
    EXPECT_TRUE(std::filesystem::exists(show.screenshot));
}

TEST(AppOptionsScreenshotTest, TheScreenshotOptionNamesAFile) {
    const char* ok[] = {"tidewend", "--frames", "5", "--screenshot", "shot.png"};
    AppOptions o;
    std::string error;
    // The count includes the program name, as argc does: one name and two options with their
    // values make 5.
    ASSERT_TRUE(AppOptions::Parse(5, ok, o, error)) << error;
    EXPECT_EQ("shot.png", o.screenshot);
    EXPECT_EQ(5, o.frames);
    // The list ends right after the option, so Parse must notice the end instead of reading past
    // it.
    const char* missing[] = {"tidewend", "--screenshot"};
    EXPECT_FALSE(AppOptions::Parse(2, missing, o, error));
    EXPECT_EQ("--screenshot needs a value", error);
    EXPECT_NE(std::string::npos, AppOptions::HelpText().find("--screenshot FILE"));
}

}  // namespace
}  // namespace tw
