/*
 * Draws quad lists with the real UI renderer in an offscreen OpenGL context, then checks pixels
 * and draw counts. Tests fill the shared list, and Draw renders the scene frame, puts the UI over
 * it and reads the result back. The list is not emptied by drawing, so a test that draws several
 * times must clear it. The renderer is created after the context and released before it. Where no
 * context is available the tests are skipped.
 */
#include "engine/ui/UIRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIDrawList.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

class UIRendererGlTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        gl = std::make_unique<OffscreenContext>(640, 360);
        // Skipping returns from SetUp with ui still null. TearDown runs even so, and resetting an
        // empty pointer does nothing.
        if (!gl->Ready())
            GTEST_SKIP() << "no offscreen OpenGL 3.3 here: " << gl->error;
        std::string error;
        ui = UIRenderer::Create(error);
        ASSERT_NE(ui, nullptr) << error;
    }
    void TearDown() override {
        // Goes first, since its GL objects need the context to be alive while they are released.
        ui.reset();
        gl.reset();
        RenderTest::TearDown();
    }
    Image Draw() {
        // The scene comes first because the UI is laid over it; the other order would let the
        // frame cover the widgets.
        gl->renderer->RenderFrame(gl->Width(), gl->Height());
        ui->Draw(list, gl->Width(), gl->Height());
        Image image;
        EXPECT_TRUE(gl->renderer->ReadPixels(gl->Width(), gl->Height(), image));
        return image;
    }
    // The pixel at screen point (x, y), y counted up from the bottom.
    static Color At(const Image& image, int x, int y) {
        // Image rows count down from the top, so y is flipped: with a height of 360, y = 0 reads
        // row 359.
        return image.Pixel(x, image.height - 1 - y);
    }

    std::unique_ptr<OffscreenContext> gl;
    std::unique_ptr<UIRenderer> ui;
    UIDrawList list;
};

TEST_F(UIRendererGlTest, QuadsLandInScreenPixelsFromTheLowerLeft) {
    list.AddColorRect(Rect(100, 50, 40, 20), Color(1, 0, 0, 1));
    Image image = Draw();
    EXPECT_GT(At(image, 120, 60).r, 0.9f);
    EXPECT_LT(At(image, 120, 80).r, 0.1f);  // above it
    EXPECT_LT(At(image, 120, 40).r, 0.1f);  // below it
    EXPECT_LT(At(image, 95, 60).r, 0.1f);   // left of it
    EXPECT_EQ(ui->Stats().drawCalls, 1);
}

// The clip covers 100 to 150 both ways, so (125, 125) is inside, x = 90 is left of it and y = 160
// is above it. Half-transparent white over the dark background gives about 0.5.
TEST_F(UIRendererGlTest, ClipRectsCutQuadsAndHalfAlphaBlends) {
    list.PushClip(Rect(100, 100, 50, 50));
    list.AddColorRect(Rect(0, 0, 400, 300), Color(0, 1, 0, 1));
    list.PopClip();
    list.AddColorRect(Rect(300, 200, 20, 20), Color(1, 1, 1, 0.5f));
    Image image = Draw();
    EXPECT_GT(At(image, 125, 125).g, 0.9f);
    EXPECT_LT(At(image, 90, 125).g, 0.1f);
    EXPECT_LT(At(image, 125, 160).g, 0.1f);
    EXPECT_NEAR(At(image, 310, 210).r, 0.5f, 0.02f);
}

TEST_F(UIRendererGlTest, AColourRectAfterATexturedQuadIsNotTintedByThatTexture) {
    Texture2D* dark = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    // Opaque black makes any mix-up visible: a red rect multiplied by this texture would come out
    // black.
    dark->SetPixels32({0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
    dark->Apply(false);
    list.AddRect(Rect(10, 10, 40, 40), Rect(0, 0, 1, 1), dark, Color::White());
    list.AddColorRect(Rect(100, 50, 40, 20), Color(1, 0, 0, 1));
    Image image = Draw();
    EXPECT_LT(At(image, 30, 30).r, 0.1f);
    EXPECT_GT(At(image, 120, 60).r, 0.9f);
}

// Counts draws for short sequences of quads. A quad may join an earlier draw with the same texture
// and clip if nothing drawn in between overlaps it. At x = 10, 30 and 50 the 10 wide quads stay
// apart, so the third joins the first and two draws remain; all at x = 10, the middle one blocks
// this and three are needed.
TEST_F(UIRendererGlTest, OneDrawPerRunOfTextureAndClip) {
    Texture2D* tex = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    tex->SetPixels32(std::vector<uint8_t>(16, 255));
    tex->Apply(false);
    // One quad to add. Its clip flag uses a rect that contains the quad, so it changes the draw
    // state without cutting anything away.
    struct Step {
        const Texture2D* texture;
        bool clip;
        bool outside = false;  // clipped to a rect away from the quad
        float x = 10;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int draws;
    };
    const Case cases[] = {
        {"same texture, no clip", {{tex, false}, {tex, false}, {tex, false}}, 1},
        {"textures alternate over one another", {{tex, false}, {nullptr, false}, {tex, false}}, 3},
        {"textures alternate side by side",
         {{tex, false, false, 10}, {nullptr, false, false, 30}, {tex, false, false, 50}},
         2},
        {"over only its own kind it joins the earlier draw",
         {{tex, false, false, 10}, {nullptr, false, false, 30}, {tex, false, false, 10}},
         2},
        {"a clip starts a run", {{tex, false}, {tex, true}, {tex, true}}, 2},
        {"quads outside their clip are dropped", {{tex, false}, {tex, false, true}}, 1},
    };
    for (const Case& c : cases) {
        // Starts each case from nothing; otherwise the quads of earlier cases would be counted
        // too.
        list.Clear();
        for (const Step& s : c.steps) {
            if (s.clip || s.outside)
                list.PushClip(s.outside ? Rect(200, 200, 50, 50) : Rect(0, 0, 100, 100));
            list.AddRect(Rect(s.x, 10, 10, 10), Rect(0, 0, 1, 1), s.texture, Color::White());
            if (s.clip || s.outside)
                list.PopClip();
        }
        Draw();
        EXPECT_EQ(ui->Stats().drawCalls, c.draws) << c.name;
        int inside = 0;
        for (const Step& s : c.steps)
            inside += s.outside ? 0 : 1;
        // Quads wholly outside their clip are left out of this count as well as of the draws.
        EXPECT_EQ(ui->Stats().quads, inside) << c.name;
    }
}

// Three draws are expected: red with green, then blue, then yellow. Yellow shares red's lack of a
// texture, but joining that draw would put it beneath blue, which it overlaps.
TEST_F(UIRendererGlTest, JoinedDrawsKeepWhatOverlapsInPaintersOrder) {
    Texture2D* tex = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    // Sixteen bytes are 2 x 2 pixels of four channels, all opaque white, so the quad's own colour
    // shows unchanged.
    tex->SetPixels32(std::vector<uint8_t>(16, 255));
    tex->Apply(false);
    list.AddColorRect(Rect(100, 100, 40, 40), Color(1, 0, 0, 1));
    list.AddRect(Rect(120, 100, 40, 40), Rect(0, 0, 1, 1), tex, Color(0, 0, 1, 1));
    // Apart from the blue quad: drawn with the red one.
    list.AddColorRect(Rect(300, 100, 20, 20), Color(0, 1, 0, 1));
    // Over the blue quad: must stay above it.
    list.AddColorRect(Rect(125, 105, 10, 10), Color(1, 1, 0, 1));
    Image image = Draw();
    EXPECT_EQ(ui->Stats().drawCalls, 3);
    // Left of the blue quad, which starts at x = 120, so only red is here.
    const Color under = At(image, 110, 110);
    EXPECT_GT(under.r, 0.9f);
    EXPECT_LT(under.b, 0.1f);
    const Color between = At(image, 150, 110);
    EXPECT_GT(between.b, 0.9f) << "blue over red";
    EXPECT_LT(between.r, 0.1f);
    const Color top = At(image, 130, 110);
    EXPECT_GT(top.r, 0.9f) << "yellow over blue";
    EXPECT_GT(top.g, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(At(image, 310, 110).g, 0.9f);
}

TEST_F(UIRendererGlTest, LaidOutTextShowsItsInkFromTheAtlas) {
    ASSERT_TRUE(Font::Default().IsValid());
    TextLayout layout;
    TextSettings s;
    s.font = &Font::Default();
    s.fontSize = 48;
    s.extents = {400, 100};
    layout.Build("一", s);  // a single horizontal stroke
    ASSERT_EQ(layout.Glyphs().size(), 1u);
    const LaidGlyph& g = layout.Glyphs()[0];
    Vector2 origin{100, 100};
    // The layout gives rects relative to its box, so the origin moves them to the screen. The uv
    // rect and page texture must come from the same glyph to pick out its ink.
    list.AddRect(Rect(origin.x + g.rect.x, origin.y + g.rect.y, g.rect.width, g.rect.height), g.uv,
                 Font::Default().Atlas().PageTexture(g.page), g.color);
    Image image = Draw();
    // The middle of the bitmap lies on the stroke; 20 pixels higher is clear of it because the
    // stroke is thin.
    int cx = static_cast<int>(origin.x + g.rect.x + g.rect.width / 2);
    int cy = static_cast<int>(origin.y + g.rect.y + g.rect.height / 2);
    EXPECT_GT(At(image, cx, cy).r, 0.6f);
    EXPECT_LT(At(image, cx, cy + 20).r, 0.1f);
}

}  // namespace
}  // namespace tw::testing
