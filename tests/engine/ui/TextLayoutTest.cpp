/*
 * Checks line breaking, measuring, alignment and colouring of laid text against a separate
 * FreeType measurement of the same font file. SetUp finds that file and requires a valid default
 * font; tests that need expected widths and line heights then open the file through the reference.
 * Each test fills a TextSettings, builds the shared layout and reads its sizes and glyphs. A new
 * Build replaces the previous result, so values needed for a comparison are copied out first.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "tests/engine/ui/FreeTypeReference.h"

namespace tw {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = Font::FindDefaultFile(faceIndex);
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(Font::Default().IsValid());
    }
    // Settings for the default font with all other options left at their defaults. The font is
    // held by pointer, not owned.
    TextSettings Settings(float size, Vector2 box) {
        TextSettings s;
        s.font = &Font::Default();
        s.fontSize = size;
        s.extents = box;
        return s;
    }
    // The x of each laid glyph's left edge, rounded (for line-start checks).
    std::string path;
    // Goes through FindDefaultFile and on to the reference, so that expected numbers come from the
    // same face within the font file.
    int faceIndex = 0;
    TextLayout layout;
};

struct MetricCase {
    const char* text;
    int size;
};

TEST_F(TextLayoutTest, PreferredSizeIsTheFontsOwnAdvancesAndLineHeight) {
    test::FreeTypeReference ref(path, faceIndex);
    ASSERT_TRUE(ref.Ok());
    const MetricCase cases[] = {
        {"Hello, world", 14},    {"你好世界", 24}, {"木材x3", 20},
        {"背包空间不足!!!", 32}, {"iiiiWWWW", 17}, {"100/100", 18},
    };
    for (const MetricCase& c : cases) {
        // The box is far larger than any of the texts, so neither wrapping nor truncation can
        // affect the measured size.
        layout.Build(c.text, Settings(static_cast<float>(c.size), {2000, 2000}));
        EXPECT_FLOAT_EQ(layout.PreferredWidth(), ref.Advances(c.text, c.size)) << c.text;
        EXPECT_FLOAT_EQ(layout.PreferredHeight(), ref.LineHeight(c.size)) << c.text;
        EXPECT_EQ(layout.LineCount(), 1) << c.text;
    }
}

TEST_F(TextLayoutTest, UnitsScaleWithPixelsPerUnit) {
    test::FreeTypeReference ref(path, faceIndex);
    TextSettings s = Settings(12, {2000, 2000});
    s.pixelsPerUnit = 2;  // rasterised at 24 px, measured in half pixels
    layout.Build("无尽之海", s);
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), ref.Advances("无尽之海", 24) / 2);
}

// A box exactly as wide as `chars` characters of a monospaced-looking run.
struct WrapCase {
    const char* name;
    const char* text;
    const char* fitsOneLine;  // the box is as wide as this text's advances
    HorizontalWrapMode mode;
    int lines;
    const char* firstOfLastLine;  // text whose width the last line starts with, "" = none
};

// Box widths come from measured text, not fixed numbers, so the cases hold for whichever default
// font is found. With room for three characters, seven split as 3 + 3 + 1, which gives three lines
// with one character on the last.
TEST_F(TextLayoutTest, WrapAndOverflowAndHardBreaks) {
    test::FreeTypeReference ref(path, faceIndex);
    const WrapCase cases[] = {
        {"chinese breaks between characters", "一二三四五六七", "一二三", HorizontalWrapMode::Wrap,
         3, "七"},
        {"words break after spaces", "aaa bbb ccc", "aaa bbb", HorizontalWrapMode::Wrap, 2, "ccc"},
        {"a word wider than the box breaks inside", "abcdefghij", "abcd", HorizontalWrapMode::Wrap,
         3, "ij"},
        {"overflow never wraps", "一二三四五六七", "一二三", HorizontalWrapMode::Overflow, 1, ""},
        {"newline breaks even when overflowing", "一\n二\n三", "一二三四五",
         HorizontalWrapMode::Overflow, 3, "三"},
        {"empty last line after a final newline", "一二\n", "一二三", HorizontalWrapMode::Wrap, 2,
         ""},
    };
    for (const WrapCase& c : cases) {
        // The height of 1000 leaves room for all lines, so only the width and the wrap mode decide
        // the result.
        TextSettings s = Settings(20, {ref.Advances(c.fitsOneLine, 20), 1000});
        s.horizontalOverflow = c.mode;
        layout.Build(c.text, s);
        EXPECT_EQ(layout.LineCount(), c.lines) << c.name;
        EXPECT_FLOAT_EQ(layout.PreferredHeight(), c.lines * ref.LineHeight(20)) << c.name;
        // The last line starts at the left edge (no space carried over) with its own text.
        std::string last = c.firstOfLastLine;
        if (last.empty())
            continue;
        // Counts code points, not bytes, because one Chinese character takes three bytes in UTF-8.
        // DecodeUtf8 moves i forward itself, so the loop header advances only n.
        size_t n = 0;
        for (size_t i = 0; i < last.size(); ++n)
            RichText::DecodeUtf8(last, i);
        ASSERT_GE(layout.Glyphs().size(), n) << c.name;
        // Counting n glyphs back from the end gives the first glyph of the last line. This works
        // because these expected endings hold no spaces or newlines.
        const LaidGlyph& first = layout.Glyphs()[layout.Glyphs().size() - n];
        // A glyph's ink may start a little right of the pen, so a small gap is allowed; a
        // carried-over space would push it further.
        EXPECT_LT(first.rect.x, 4.0f) << c.name;
        // y grows upward, so a later line has the smaller y.
        EXPECT_LT(first.rect.y, layout.Glyphs().front().rect.y) << c.name;
    }
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFitButPreferredHeightCountsThem) {
    test::FreeTypeReference ref(path, faceIndex);
    float lh = ref.LineHeight(20);
    // One and a half line heights hold one whole line; the second would need 2 * lh and is
    // dropped. The preferred height still reports all three, so a fitter can grow the box to suit.
    TextSettings s = Settings(20, {1000, lh * 1.5f});
    layout.Build("一\n二\n三", s);
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_EQ(layout.Glyphs().size(), 1u);
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), 3 * lh);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    layout.Build("一\n二\n三", s);
    EXPECT_EQ(layout.LineCount(), 3);
}

// Compares positions between alignments, so the glyph's own offset from the pen cancels out. From
// the default upper left to the lower right the block moves by the free space: 200 - w across and
// 100 minus one line height down. The tolerance of one unit allows for pixel rounding.
TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    test::FreeTypeReference ref(path, faceIndex);
    float w = ref.Advances("海", 20);
    TextSettings s = Settings(20, {200, 100});
    layout.Build("海", s);
    float left = layout.Glyphs()[0].rect.x;
    float topY = layout.Glyphs()[0].rect.y;
    s.alignment = TextAnchor::LowerRight;
    layout.Build("海", s);
    EXPECT_NEAR(layout.Glyphs()[0].rect.x - left, 200 - w, 1.0f);
    EXPECT_NEAR(topY - layout.Glyphs()[0].rect.y, 100 - ref.LineHeight(20), 1.0f);
    s.alignment = TextAnchor::MiddleCenter;
    layout.Build("海", s);
    EXPECT_NEAR(layout.Glyphs()[0].rect.x - left, (200 - w) / 2, 1.0f);
}

// A tag replaces the base colour's hue, but its alpha is multiplied by the base alpha: 0x80 / 255
// * 0.5 is about 0.25. Closing a tag returns to the enclosing one, so d is red again and e has the
// base colour.
TEST_F(TextLayoutTest, ColourTagsColourTheirGlyphsAndNest) {
    TextSettings s = Settings(20, {1000, 100});
    s.color = Color(1, 1, 1, 0.5f);
    layout.Build("a<color=red>b<color=#cfffbf80>c</color>d</color>e", s);
    ASSERT_EQ(layout.Glyphs().size(), 5u);
    const auto& g = layout.Glyphs();
    EXPECT_EQ(g[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(g[1].color, Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(g[2].color.r, 0xcf / 255.0f);
    EXPECT_FLOAT_EQ(g[2].color.b, 0xbf / 255.0f);
    EXPECT_FLOAT_EQ(g[2].color.a, 0x80 / 255.0f * 0.5f);
    EXPECT_EQ(g[3].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(g[4].color, Color(1, 1, 1, 0.5f));
}

TEST_F(TextLayoutTest, TagsTakeNoWidthAndBadTagsOrPlainModeShowAsText) {
    test::FreeTypeReference ref(path, faceIndex);
    TextSettings s = Settings(20, {2000, 100});
    layout.Build("<color=#00ff00>木材</color>x3", s);
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), ref.Advances("木材x3", 20));
    // An unknown colour name leaves the whole tag in the text, so its characters add to the width.
    layout.Build("<color=nothing>x", s);
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), ref.Advances("<color=nothing>x", 20));
    s.richText = false;
    layout.Build("<color=red>x</color>", s);
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), ref.Advances("<color=red>x</color>", 20));
}

TEST_F(TextLayoutTest, GlyphsSitOnTheBaselineWhereFreeTypePutsTheirBitmaps) {
    Font& font = Font::Default();
    TextSettings s = Settings(30, {500, 100});
    layout.Build("ag", s);
    const GlyphInfo* a = font.Glyph('a', 30);
    const GlyphInfo* g = font.Glyph('g', 30);
    ASSERT_EQ(layout.Glyphs().size(), 2u);
    const LaidGlyph& la = layout.Glyphs()[0];
    const LaidGlyph& lg = layout.Glyphs()[1];
    // Each left edge is the pen position plus the bitmap's left offset. The pen moves by the
    // advance of a between the two, and the difference cancels the line's start.
    EXPECT_FLOAT_EQ(lg.rect.x - la.rect.x, a->advance + g->left - a->left);
    // Both bitmaps' tops stand `top` above one baseline.
    EXPECT_FLOAT_EQ(la.rect.y + la.rect.height - a->top, lg.rect.y + lg.rect.height - g->top);
    EXPECT_EQ(la.rect.width, a->width);
}

}  // namespace
}  // namespace tw
