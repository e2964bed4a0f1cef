#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/WindowHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UIRenderer.h"

namespace tw::ui {
namespace {

constexpr Color kBackground{0.2f, 0.3f, 0.45f, 1};

// A whole windowed frame: the 3D scene's clear colour under a panel of Chinese text, a
// stretched 9-sliced button and a list clipped by a mask, saved under build/pictures.
class UIPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        AppOptions options;
        options.fixedDt = 1.0 / 30.0;
        app = std::make_unique<Application>(options);
        Input::Reset();
        RegisterUiTypes();
        RegisterBuiltinSprites();
    }
    void TearDown() override {
        host.reset();
        app.reset();
        AudioSystem::Shutdown();
        Input::Reset();
        Screen::Reset();
    }
    RectTransform* Box(const std::string& name, RectTransform* parent, Rect r) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({r.x, r.y});
        rt->SetSizeDelta({r.width, r.height});
        return rt;
    }
    Image* Picture(RectTransform* rt, const char* sprite, Color c, ImageType type) {
        Image* img = rt->GetGameObject()->AddComponent<Image>();
        img->SetSprite(SpriteRegistry::Find(sprite));
        img->SetColor(c);
        img->SetType(type);
        return img;
    }
    Text* Label(RectTransform* rt, const std::string& s, int size, Color c) {
        Text* t = rt->GetGameObject()->AddComponent<Text>();
        t->SetFontSize(size);
        t->SetColor(c);
        t->SetText(s);
        return t;
    }
    static std::string PicturePath(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(TW_BUILD_DIR) / "pictures";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }
    // Pixels of a box (y up from the bottom) brighter than `level` in every channel.
    static int Bright(const tw::Image& image, Rect r, float level) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                Color c = image.Pixel(x, image.height - 1 - y);
                n += (c.r > level && c.g > level && c.b > level) ? 1 : 0;
            }
        }
        return n;
    }
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f &&
               std::abs(a.b - b.b) < 0.03f;
    }

    std::unique_ptr<Application> app;
    std::unique_ptr<WindowHost> host;
    LogCapture log;
};

TEST_F(UIPictureTest, ChineseTextANineSliceAndAClippedListOverTheScene) {
    ASSERT_TRUE(Font::Default().IsValid());
    GameObject* eye = GameObject::Create("Eye");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBackground);

    RectTransform* root = RectTransform::Create("Canvas");
    root->GetGameObject()->AddComponent<Canvas>();
    // A panel with two lines of Chinese text, one of them coloured by a tag.
    RectTransform* panel = Box("Panel", root, Rect(40, 420, 560, 260));
    Picture(panel, "ui_panel_dark", Color::White(), ImageType::Sliced);
    Label(Box("Title", panel, Rect(24, 150, 512, 90)),
          "无尽之海\n<color=#ffcc00>背包空间不足!!!</color>", 36, Color::White());
    // A 9-sliced button stretched far wider than its sprite.
    RectTransform* button = Box("Button", root, Rect(40, 300, 400, 80));
    Picture(button, "ui_button", Color(0.9f, 0.6f, 0.2f, 1), ImageType::Sliced);
    // A list of six rows in a mask that shows three.
    RectTransform* view = Box("View", root, Rect(700, 300, 400, 240));
    view->GetGameObject()->AddComponent<Mask>();
    Picture(view, "ui_panel", Color(0.1f, 0.1f, 0.1f, 1), ImageType::Sliced);
    for (int i = 0; i < 6; ++i) {
        RectTransform* row =
            Box("Row" + std::to_string(i), view, Rect(10, 160 - 80.0f * i, 380, 70));
        Picture(row, "ui_panel", Color(0.3f, 0.55f, 0.3f, 1), ImageType::Sliced);
        Label(Box("Name", row, Rect(12, 10, 356, 50)), "木材 x" + std::to_string(i + 1), 30,
              Color::White());
    }

    const std::string path = PicturePath("ui-text.png");
    std::filesystem::remove(path);
    host = std::make_unique<WindowHost>(*app);
    ShowSettings show;
    show.window.width = 1280;
    show.window.height = 720;
    show.screenshot = path;
    show.screenshotFrame = 3;
    show.openSoundDevice = false;
    if (host->Start(show) == ShowMode::Headless)
        GTEST_SKIP() << "no offscreen OpenGL here";
    app->Run(3);
    ASSERT_NE(host->GetUIRenderer(), nullptr);
    // A quad joins the earlier draw of its texture and clip unless something it overlaps
    // lies between: the sprites of panel, button and the view's backdrop (one sheet, not
    // clipped), the title's text, then the sprites and the texts of the three rows in view
    // (clipped); the rows clipped away cost none.
    EXPECT_EQ(host->GetUIRenderer()->Stats().drawCalls, 4);

    tw::Image image;
    std::string error;
    ASSERT_TRUE(tw::Image::ReadPng(path, image, error)) << error;
    ASSERT_EQ(image.width, 1280);
    // The scene shows where no widget is.
    EXPECT_TRUE(Near(image.Pixel(640, 20), kBackground));
    // The title's white strokes and the tagged line's yellow.
    EXPECT_GT(Bright(image, Rect(64, 610, 200, 50), 0.85f), 200);
    int yellow = 0;
    for (int y = 540; y < 610; ++y) {
        for (int x = 64; x < 500; ++x) {
            Color c = image.Pixel(x, image.height - 1 - y);
            yellow += (c.r > 0.8f && c.g > 0.6f && c.b < 0.3f) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 200);
    // The stretched button keeps round corners: its corner pixel is the scene's, its middle
    // the button's colour.
    EXPECT_TRUE(Near(image.Pixel(40, image.height - 1 - 300), kBackground));
    Color middle = image.Pixel(240, image.height - 1 - 340);
    EXPECT_GT(middle.r, 0.8f);
    EXPECT_LT(middle.b, 0.3f);
    // Rows 0 to 2 show inside the view; rows 3 to 5 lie below it and are clipped away.
    EXPECT_GT(Bright(image, Rect(720, 470, 360, 50), 0.85f), 50);  // row 0's name
    EXPECT_EQ(Bright(image, Rect(720, 100, 360, 180), 0.5f), 0);   // below the view
    EXPECT_TRUE(Near(image.Pixel(900, image.height - 1 - 200), kBackground));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tw::ui
