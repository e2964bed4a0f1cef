/*
 * Checks the parsing of colour values, the matching and stripping of colour tags, and UTF-8
 * decoding. The colour and tag tests run tables in which rejected input matters as much as
 * accepted input, because text that is not a well-formed tag has to stay visible. The decoder is
 * called repeatedly with one index, which it moves forward itself.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tw {
namespace {

Color Bytes(int r, int g, int b, int a) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

struct ColorCase {
    const char* value;
    bool ok;
    Color expected;
};

// Names match in either case but only as whole words, so "reddish" fails. Hex values need exactly
// six or eight digits; with six, alpha is full.
TEST(RichTextTest, ColorValuesByNameAndHex) {
    const ColorCase cases[] = {
        {"red", true, Bytes(255, 0, 0, 255)},
        {"Yellow", true, Bytes(255, 255, 0, 255)},
        {"orange", true, Bytes(255, 165, 0, 255)},
        {"#00ff80", true, Bytes(0, 255, 128, 255)},
        // Eight digits are red, green, blue, alpha.
        {"#cfffbfff", true, Bytes(0xcf, 0xff, 0xbf, 0xff)},
        {"#FF000080", true, Bytes(255, 0, 0, 128)},
        {"#12345", false, {}},
        {"#1234567", false, {}},
        {"#gg0000", false, {}},
        {"", false, {}},
        {"reddish", false, {}},
    };
    for (const ColorCase& c : cases) {
        Color got;
        bool ok = RichText::ParseColor(c.value, got);
        EXPECT_EQ(ok, c.ok) << c.value;
        if (ok && c.ok) {
            EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.value;
            EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.value;
            EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.value;
            EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.value;
        }
    }
}

struct TagCase {
    const char* text;
    // Counts bytes from the opening to the closing bracket, so "<color=red>" is 11.
    size_t length;  // 0: not a tag
    bool opening;
};

TEST(RichTextTest, TagsAreRecognisedOnlyWhenWellFormed) {
    const TagCase cases[] = {
        {"<color=red>x", 11, true}, {"<COLOR=#00FF00>x", 15, true}, {"<color=\"blue\">x", 14, true},
        {"</color>x", 8, false},    {"<color=red x", 0, false},     {"<color=nocolour>x", 0, false},
        {"<b>x</b>", 0, false},     {"<colour=red>", 0, false},
    };
    for (const TagCase& c : cases) {
        // Starts as the opposite of the expected value, so a match that leaves it unwritten fails
        // the test.
        bool opening = !c.opening;
        Color color;
        EXPECT_EQ(RichText::MatchTag(c.text, 0, opening, color), c.length) << c.text;
        if (c.length > 0) {
            EXPECT_EQ(opening, c.opening) << c.text;
        }
    }
}

TEST(RichTextTest, StripTagsKeepsWhatIsNotATag) {
    EXPECT_EQ(RichText::StripTags("<color=red>木材</color>x3 <b>"), "木材x3 <b>");
    EXPECT_EQ(RichText::StripTags("a<color=#zz>b"), "a<color=#zz>b");
}

// A bad byte gives one replacement character and uses up one byte. So c3 is replaced while the 28
// after it still reads as '(', and the two bytes of the cut-off character give two replacements,
// which brings the index to the end of the text.
TEST(RichTextTest, Utf8DecodesAndReplacesMalformedBytes) {
    const std::string text = "a\xe4\xbd\xa0\xc3\x28\xe4\xbd";  // a, 你, bad pair, cut short
    size_t i = 0;
    EXPECT_EQ(RichText::DecodeUtf8(text, i), 'a');
    EXPECT_EQ(RichText::DecodeUtf8(text, i), 0x4f60u);
    EXPECT_EQ(RichText::DecodeUtf8(text, i), 0xfffdu);
    EXPECT_EQ(RichText::DecodeUtf8(text, i), '(');
    EXPECT_EQ(RichText::DecodeUtf8(text, i), 0xfffdu);
    EXPECT_EQ(RichText::DecodeUtf8(text, i), 0xfffdu);
    EXPECT_EQ(i, text.size());
    // An overlong form of '/' is not '/'.
    const std::string overlong = "\xc0\xaf";
    i = 0;
    EXPECT_EQ(RichText::DecodeUtf8(overlong, i), 0xfffdu);
}

}  // namespace
}  // namespace tw
