/*
 * Checks the default font: its face, its coverage of the game's Chinese text, its glyph cache and
 * atlas, and what is left when the file cannot be loaded. Glyphs are looked up by code point and
 * pixel size. The default path is shared by the tests, so the one that breaks it has to restore it
 * at the end.
 */
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace tw {
namespace {

// Texts the game shows, with the punctuation it uses.
constexpr const char* kChineseSample =
    "无尽之海锤子钩子木材背包空间不足！！！你要丢弃多少个？拆分确定取消错误求生失败界面"
    "复活建造制作合成装备食物饮水生命体力，。：“”（）《》、";

TEST(FontTest, TheInterfaceFontIsWenQuanYiMicroHei) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.IsValid());
    EXPECT_EQ(font.FamilyName(), "WenQuanYi Micro Hei");
}

TEST(FontTest, EveryChineseCharacterOfTheSampleHasAGlyph) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.IsValid());
    std::string_view text = kChineseSample;
    int count = 0;
    // The loop has no increment of its own; DecodeUtf8 moves i past each character it reads.
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = RichText::DecodeUtf8(text, i);
        ++count;
        EXPECT_TRUE(font.HasGlyph(cp)) << "U+" << std::hex << cp;
        const GlyphInfo* g = font.Glyph(cp, 24);
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->missing);
        // Asks for visible ink, so the sample can hold no blank character such as a space.
        EXPECT_GT(g->width, 0) << "U+" << std::hex << cp;
        EXPECT_GE(g->slot.page, 0);
    }
    // Keeps the test from passing on a loop that ended early or decoded next to nothing.
    EXPECT_GT(count, 60);
    // The check can fail: a code point outside the face is reported.
    EXPECT_FALSE(font.HasGlyph(0x10fffd));
    // A valid font answers an unknown code point with a glyph marked missing, not with null.
    EXPECT_TRUE(font.Glyph(0x10fffd, 24)->missing);
}

TEST(FontTest, AGlyphIsRasterisedOncePerSizeIntoTheAtlas) {
    Font& font = Font::Default();
    const GlyphInfo* a = font.Glyph(0x6d77, 20);  // 海
    const GlyphInfo* b = font.Glyph(0x6d77, 20);
    const GlyphInfo* c = font.Glyph(0x6d77, 21);
    // The same address means the cached glyph was returned; another size gets an entry of its own.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Some texel inside the glyph's atlas rect carries ink.
    GlyphAtlas& atlas = font.Atlas();
    // uv is a fraction of the page, so multiplying by the page size gives the texel where the
    // glyph starts.
    int x0 = static_cast<int>(a->slot.uv.x * atlas.PageSize());
    int y0 = static_cast<int>(a->slot.uv.y * atlas.PageSize());
    int ink = 0;
    for (int y = y0; y < y0 + a->height; ++y) {
        for (int x = x0; x < x0 + a->width; ++x)
            ink += atlas.CoverageAt(a->slot.page, x, y) > 128 ? 1 : 0;
    }
    EXPECT_GT(ink, a->width);
}

TEST(FontTest, AMissingFontIsOneErrorAndEmptyTexts) {
    // Created before the path changes, so that it catches the load error.
    LogCapture log;
    Font::SetDefaultPath("/nonexistent/no-such-font.ttf");
    Font& font = Font::Default();
    EXPECT_FALSE(font.IsValid());
    TextLayout layout;
    TextSettings s;
    s.font = &Font::Default();
    s.extents = {200, 50};
    // Three builds against a single expected error: the failure must not be logged again on each
    // use.
    for (int i = 0; i < 3; ++i) {
        layout.Build("木材x3", s);
        EXPECT_TRUE(layout.Glyphs().empty());
        EXPECT_EQ(layout.PreferredWidth(), 0.0f);
        EXPECT_EQ(layout.LineCount(), 0);
    }
    EXPECT_EQ(font.Glyph('a', 14), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Font::SetDefaultPath("");
    EXPECT_TRUE(Font::Default().IsValid());
}

}  // namespace
}  // namespace tw
