/*
 * Checks the loading of sprites and texts into widgets, where a request returns at once and its
 * result arrives in a later frame. Pending loads are completed by a callback in each frame's input
 * step, so nothing appears until Frame runs. When several loads are asked for one widget, the last
 * one asked decides what it shows. Widgets that are gone or null must cause no trouble.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/UIUtility.h"
#include "tests/game/ui/SmallWidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

class UIUtilityTest : public SmallWidgetTest {
  protected:
    // The base creates the application, so the callback can be added only after its set-up.
    // Without the callback the loads would stay pending.
    void SetUp() override {
        SmallWidgetTest::SetUp();
        // As the game's start-up does.
        app->AddStepCallback(tw::FrameStep::Input, [] { tw::Resources::ProcessPending(); });
    }
    // Registers the sprite under its name, which is also the path the tests load it by. The name
    // is given to the sprite too, so a test can tell which one an image shows.
    tw::Sprite* MakeSprite(const std::string& rName) {
        tw::Texture2D* texture =
            tw::Texture2D::Create(8, 8, tw::TextureFormat::RGBA32, false, rName);
        tw::Sprite* sprite =
            tw::Sprite::Create(texture, tw::Rect(0, 0, 8, 8), {0.5f, 0.5f}, {}, rName);
        tw::SpriteRegistry::Register(rName, sprite);
        return sprite;
    }
    tw::ui::Image* MakeImage() {
        return Widget("Icon", root, {0, 0}, {64, 64})
            ->GetGameObject()
            ->AddComponent<tw::ui::Image>();
    }
    tw::ui::Text* MakeText() {
        return Widget("Label", root, {0, 100}, {200, 40})
            ->GetGameObject()
            ->AddComponent<tw::ui::Text>();
    }
};

TEST_F(UIUtilityTest, SpriteLoadsCompleteInALaterFrameAndTheLastAskedWins) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::string shown;  // empty: no sprite
    };
    MakeSprite("TestIconA");
    MakeSprite("TestIconB");
    // A missing sprite counts as a result too: asked last, it leaves the image empty even though
    // TestIconA was found; asked first, it does not stop TestIconB.
    const std::vector<Case> cases = {
        {"one load", {"TestIconA"}, "TestIconA"},
        {"two in a row", {"TestIconA", "TestIconB"}, "TestIconB"},
        {"the other order", {"TestIconB", "TestIconA"}, "TestIconA"},
        {"a missing one last clears it", {"TestIconA", "NoSuchIcon"}, ""},
        {"a missing one first", {"NoSuchIcon", "TestIconB"}, "TestIconB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new image, so no sprite from an earlier case can pass for a result.
        tw::ui::Image* image = MakeImage();
        for (const std::string& path : c.paths)
            UIUtility::LoadSpriteAsync(image, path);
        EXPECT_EQ(image->GetSprite(), nullptr) << "not within the call";
        Frame(kFrame);
        Frame(kFrame);
        tw::Sprite* sprite = image->GetSprite();
        // An image without a sprite is read as an empty name, which matches the empty entry in the
        // table.
        EXPECT_EQ(sprite != nullptr ? sprite->GetName() : std::string(), c.shown);
        tw::Object::DestroyImmediate(image->GetGameObject());
    }
}

TEST_F(UIUtilityTest, TextLoadsShowTheResourceAndTheLastAskedWins) {
    // Resources are written with their extension but asked for without it.
    res.Write("UI/Notice.txt", "请阅读用户协议");
    res.Write("UI/Consent.txt", "同意");
    tw::ui::Text* text = MakeText();
    UIUtility::LoadTextAsync(text, "UI/Notice");
    UIUtility::LoadTextAsync(text, "UI/Consent");
    EXPECT_EQ(text->GetText(), "");
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_EQ(text->GetText(), "同意");

    // The reverse order, on a label that already has a text, shows that the asking order decides
    // and not the resource.
    UIUtility::LoadTextAsync(text, "UI/Consent");
    UIUtility::LoadTextAsync(text, "UI/Notice");
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_EQ(text->GetText(), "请阅读用户协议");
}

TEST_F(UIUtilityTest, AWidgetDestroyedBeforeItsLoadCompletesIsLeftAlone) {
    MakeSprite("TestIconA");
    res.Write("UI/Notice.txt", "x");
    tw::ui::Image* image = MakeImage();
    tw::ui::Text* text = MakeText();
    UIUtility::LoadSpriteAsync(image, "TestIconA");
    UIUtility::LoadTextAsync(text, "UI/Notice");
    // Both widgets go while their loads are pending, and the frames below then complete those
    // loads. There is nothing left to compare; the test passes by running through.
    tw::Object::DestroyImmediate(image->GetGameObject());
    tw::Object::DestroyImmediate(text->GetGameObject());
    Frame(kFrame);
    Frame(kFrame);
    // Absent widgets start no load at all.
    UIUtility::LoadSpriteAsync(nullptr, "TestIconA");
    UIUtility::LoadTextAsync(nullptr, "UI/Notice");
    Frame(kFrame);
}

}  // namespace
}  // namespace Game::Tidewend
