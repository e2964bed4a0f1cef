/*
 * Follows text from a widget through layout and painting to the quads in a draw list. Label makes
 * a Text under the fixture's root, and Paint steps the frame before collecting quads, so changes
 * made since the last frame are laid out first. Expected widths come from a FreeType reference
 * opened on the same font file. The tests cover placement, screen scale, colours, fitting and
 * refused settings.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIPainter.h"
#include "tests/engine/ui/FreeTypeReference.h"
#include "tests/engine/ui/UiFixture.h"

namespace tw::ui {
namespace {

class TextTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        path = Font::FindDefaultFile(faceIndex);
        ASSERT_TRUE(Font::Default().IsValid());
    }
    Text* Label(const std::string& s, Vector2 at, Vector2 size, int fontSize = 20) {
        Text* t = Widget("Label", root, at, size)->GetGameObject()->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetText(s);
        return t;
    }
    UIDrawList Paint() {
        Step();
        UIDrawList list;
        UIPainter::Paint(list);
        return list;
    }
    std::string path;
    int faceIndex = 0;
};

TEST_F(TextTest, GlyphQuadsSitInTheWidgetsRectOnTheAtlas) {
    Text* t = Label("木材x3", {100, 200}, {300, 50});
    UIDrawList list = Paint();
    const TextLayout& layout = t->Layout();
    ASSERT_EQ(list.Size(), layout.Glyphs().size());
    ASSERT_EQ(list.Size(), 4u);
    for (size_t i = 0; i < list.Size(); ++i) {
        const UIQuad& q = list.Quads()[i];
        const LaidGlyph& g = layout.Glyphs()[i];
        // Glyph rects are relative to the widget's lower left corner, so its position is added.
        // Canvas units equal pixels here; at another scale the sums would differ.
        EXPECT_FLOAT_EQ(q.corners[0].x, 100 + g.rect.x);
        EXPECT_FLOAT_EQ(q.corners[0].y, 200 + g.rect.y);
        EXPECT_FLOAT_EQ(q.corners[2].x, 100 + g.rect.x + g.rect.width);
        EXPECT_EQ(q.texture, Font::Default().Atlas().PageTexture(g.page));
    }
}

TEST_F(TextTest, ABiggerScreenRasterisesAtItsScaleAndMeasuresInCanvasUnits) {
    test::FreeTypeReference ref(path, faceIndex);
    Text* t = Label("无尽之海", {0, 0}, {600, 100});
    Step();
    EXPECT_FLOAT_EQ(t->PreferredWidth(), ref.Advances("无尽之海", 20));
    // Twice the fixture's screen size in both directions, so font size 20 is rasterised at 40 px
    // and measured widths are halved back to canvas units.
    Screen::SetSize(2560, 1440);
    UIDrawList list = Paint();
    EXPECT_FLOAT_EQ(t->PreferredWidth(), ref.Advances("无尽之海", 40) / 2);
    // A glyph's quad spans its 40 px bitmap in screen pixels.
    const GlyphInfo* g = Font::Default().Glyph(0x65e0, 40);  // 无
    ASSERT_FALSE(list.Empty());
    EXPECT_FLOAT_EQ(list.Quads()[0].corners[2].x - list.Quads()[0].corners[0].x,
                    static_cast<float>(g->width));
}

// The tagged glyph must stay green: multiplying the tag by the red text colour would give black.
// Only alpha is combined, first 0.5 from the group, then 0.5 * 0.5 = 0.25 once the fade is added.
TEST_F(TextTest, FadesAndGroupsScaleTheColourButTagsKeepTheirHue) {
    Text* t = Label("a<color=#00ff00>b</color>", {0, 0}, {300, 50});
    t->SetColor(Color(1, 0, 0, 1));
    root->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    UIDrawList list = Paint();
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Quads()[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(list.Quads()[1].color, Color(0, 1, 0, 0.5f));
    // A duration of zero makes the fade complete by the next painted frame.
    t->CrossFadeAlpha(0.5f, 0.0f, true);
    list = Paint();
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Quads()[0].color, Color(1, 0, 0, 0.25f));
    EXPECT_EQ(list.Quads()[1].color, Color(0, 1, 0, 0.25f));
}

TEST_F(TextTest, ASizeFitterTakesThePreferredSize) {
    test::FreeTypeReference ref(path, faceIndex);
    // The box starts too narrow for two characters side by side, yet the fitted height must be one
    // line, so the preferred width has to ignore the current box.
    Text* t = Label("背包空间不足!!!", {0, 0}, {10, 10});
    auto* fit = t->GetGameObject()->AddComponent<ContentSizeFitter>();
    fit->SetHorizontalFit(FitMode::PreferredSize);
    fit->SetVerticalFit(FitMode::PreferredSize);
    Step();
    Vector2 size = t->GetRectTransform()->GetSize();
    EXPECT_FLOAT_EQ(size.x, ref.Advances("背包空间不足!!!", 20));
    EXPECT_FLOAT_EQ(size.y, ref.LineHeight(20));
    // A changed text is measured again in the next layout.
    t->SetText("背包");
    Step();
    EXPECT_FLOAT_EQ(t->GetRectTransform()->GetSize().x, ref.Advances("背包", 20));
}

TEST_F(TextTest, BadSettingsAreRefusedAndTheDumpShowsTheText) {
    // Must exist before the bad call so that the error is captured.
    LogCapture log;
    Text* t = Label("100/100", {0, 0}, {300, 50});
    t->SetFontSize(0);
    EXPECT_EQ(t->GetFontSize(), 20);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(t->DumpText(), "100/100");
}

}  // namespace
}  // namespace tw::ui
