/*
 * Checks the path of a sprite from drawn pixels to a loaded asset. Shapes and text are drawn into
 * a SpriteImage, a SpriteSheet packs images into one texture and registers the pieces, and
 * Resources finds them by name through the SpriteRegistry. The registry is shared state, so the
 * fixture clears it before and after each test, and tests that use the built-in sprites register
 * them first.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UIRegistration.h"

namespace tw {
namespace {

class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterUiTypes();
        SpriteRegistry::Clear();
    }
    void TearDown() override { SpriteRegistry::Clear(); }
    // Alpha of a sprite's pixel, read from its texture.
    static float AlphaAt(const Sprite& s, int x, int y) {
        // A sprite may be one piece of a larger sheet, so x and y are offset by where its rect
        // starts in the texture.
        const Rect& r = s.GetRect();
        return s.GetTexture()->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y).a;
    }
    // As a member it captures from before SetUp, so the check for errors also covers the
    // registration there.
    LogCapture log;
};

// The circle reaches x = 16 + 9.5 = 25.5, which is the centre of pixel 25, hence the half
// coverage. The triangle's long side is x + y = 8: pixel (1, 1), with its centre at a sum of 3, is
// inside, and pixel (7, 7), at 15, is outside both shapes.
TEST_F(SpriteTest, ShapesAreSolidInsideClearOutsideAndSoftOnTheEdge) {
    SpriteImage img(32, 32);
    img.FillCircle({16, 16}, 9.5f, Color(1, 0, 0, 1));
    EXPECT_EQ(img.Pixel(16, 16), Color(1, 0, 0, 1));
    EXPECT_EQ(img.Pixel(1, 1).a, 0.0f);
    // The pixel whose centre lies on the rim is half covered.
    EXPECT_NEAR(img.Pixel(25, 16).a, 0.5f, 0.03f);
    img.FillPolygon({{0, 0}, {8, 0}, {0, 8}}, Color(0, 0, 1, 1));
    EXPECT_EQ(img.Pixel(1, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(img.Pixel(7, 7).a, 0.0f);
}

TEST_F(SpriteTest, ASheetPacksPicturesIntoOneTextureAndRegistersThem) {
    SpriteSheet sheet("Test", 256);
    for (int i = 0; i < 6; ++i) {
        SpriteImage img(40 + i, 30);
        // Each picture gets its own red value, 0.1 apart, so a mix-up between names and places in
        // the sheet shows in the pixel check below.
        img.Fill(Color(i / 10.0f, 0, 0, 1));
        sheet.Add("s" + std::to_string(i), img);
    }
    EXPECT_EQ(sheet.Build(), 6);
    const Texture2D* tex = nullptr;
    for (int i = 0; i < 6; ++i) {
        Sprite* s = SpriteRegistry::Find("s" + std::to_string(i));
        ASSERT_NE(s, nullptr);
        // The first sprite sets the texture that the other five must share.
        if (!tex)
            tex = s->GetTexture();
        EXPECT_EQ(s->GetTexture(), tex);
        EXPECT_EQ(s->Size(), Vector2(40.0f + i, 30));
        Color mid = s->GetTexture()->GetPixel(static_cast<int>(s->GetRect().x) + 20,
                                              static_cast<int>(s->GetRect().y) + 15);
        EXPECT_NEAR(mid.r, i / 10.0f, 0.01f);
    }
}

TEST_F(SpriteTest, ResourceLoadsFindSpritesByNameOrLastPathSegment) {
    RegisterBuiltinSprites();
    Sprite* circle = SpriteRegistry::Find("ui_circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("ui_circle"), circle);
    // Only the last path segment has to match; the folders in front of it are ignored.
    EXPECT_EQ(Resources::Load<Sprite>("UI/Icons/ui_circle"), circle);
    EXPECT_EQ(Resources::Load<Sprite>("no_such_sprite"), nullptr);
    auto request = Resources::LoadAsync("ui_red_dot", TypeOf<Sprite>());
    // An asynchronous load stays pending, even for a sprite already registered, until
    // ProcessPending runs.
    EXPECT_FALSE(request->IsDone());
    Resources::ProcessPending();
    EXPECT_EQ(request->Asset(), SpriteRegistry::Find("ui_red_dot"));
    // Kept through a release of unused assets.
    RenderAssets::ReleaseUnused();
    // Nothing but the registry is expected to hold the sprite here, so being registered must be
    // enough to keep it.
    EXPECT_TRUE(IsAlive(circle));
}

TEST_F(SpriteTest, TheInterfaceSpritesHaveTheirShapesBordersAndPivots) {
    RegisterBuiltinSprites();
    const char* names[] = {"ui_white",        "ui_panel",  "ui_panel_dark", "ui_button",
                           "ui_select_frame", "ui_circle", "ui_ring",       "ui_red_dot",
                           "ui_finger_arrow", "ui_sail",   "ui_anchor",     "ui_house"};
    for (const char* n : names)
        EXPECT_NE(SpriteRegistry::Find(n), nullptr) << n;
    Sprite* panel = SpriteRegistry::Find("ui_panel");
    EXPECT_EQ(panel->Border(), Vector4(10, 10, 10, 10));
    Sprite* frame = SpriteRegistry::Find("ui_select_frame");
    EXPECT_EQ(AlphaAt(*frame, 32, 32), 0.0f);  // a clear middle
    EXPECT_GT(AlphaAt(*frame, 32, 2), 0.9f);
    // The arrow points along +x and is held at its tip.
    Sprite* arrow = SpriteRegistry::Find("ui_finger_arrow");
    EXPECT_EQ(arrow->Pivot(), Vector2(1.0f, 0.5f));
    // Row 16 runs along the arrow's axis and row 4 is well off it. Both ends are solid on the axis
    // and clear away from it, so the head narrows to a tip and the shaft is thinner than the
    // picture.
    EXPECT_GT(AlphaAt(*arrow, 61, 16), 0.5f);
    EXPECT_EQ(AlphaAt(*arrow, 61, 4), 0.0f);
    EXPECT_GT(AlphaAt(*arrow, 2, 16), 0.9f);
    EXPECT_EQ(AlphaAt(*arrow, 2, 4), 0.0f);
    Sprite* dot = SpriteRegistry::Find("ui_red_dot");
    // Read through the rect's corner for the same reason as in AlphaAt, but for the whole colour.
    Color c = dot->GetTexture()->GetPixel(static_cast<int>(dot->GetRect().x) + 12,
                                          static_cast<int>(dot->GetRect().y) + 12);
    EXPECT_GT(c.r, 0.8f);
    EXPECT_LT(c.g, 0.2f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// DrawTextFitted returns the size it used. Two characters at 24 take about 48 of the 88 pixels, so
// the first name keeps the full size. Twelve need about 288 on one line, or four lines about 96
// high in a box of 40, so the second has to shrink.
TEST_F(SpriteTest, FittedTextShrinksALongNameUntilItFits) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.IsValid());
    SpriteImage shortName(96, 96);
    int a = shortName.DrawTextFitted(font, "木材", {48, 48}, 88, 88, 24, 10, Color::White());
    SpriteImage longName(96, 96);
    int b = longName.DrawTextFitted(font, "高级金属护甲套装完整版本", {48, 48}, 88, 40, 24, 10,
                                    Color::White());
    EXPECT_EQ(a, 24);
    EXPECT_LT(b, 24);
    // Counts solid pixels, since the returned size alone would not show that anything was drawn.
    int ink = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x)
            ink += shortName.Pixel(x, y).a > 0.5f ? 1 : 0;
    }
    EXPECT_GT(ink, 50);
    // Nothing is drawn outside the box.
    EXPECT_EQ(longName.Pixel(48, 90).a, 0.0f);
}

}  // namespace
}  // namespace tw
