/*
 * Checks the small helper functions for index bounds, hex text, character classes, float bits and
 * rectangle splitting. Most tests run a table or a list of probes through one helper, so a new
 * case is usually one more row. The helpers are called as static functions and the tests share no
 * state between them.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "framework/core/ArrayExtension.h"
#include "framework/core/BinaryConvert.h"
#include "framework/core/ByteExtension.h"
#include "framework/core/CharExtension.h"
#include "framework/core/ListExtension.h"
#include "framework/core/RectExtension.h"
#include "framework/core/StringExtension.h"

namespace Skerrow {
namespace {

TEST(ExtensionTest, IndexChecks) {
    std::vector<int> list{1, 2, 3};
    const std::vector<int>* missing = nullptr;
    int raw[2] = {0, 0};
    std::array<float, 4> fixed{};
    // The probes straddle the ends of the differently sized containers: 2 is the last index of the
    // three-element list but one past the two-element array, and 3 is past the list yet still
    // valid for the four-element array.
    for (int i : {-1, 0, 2, 3}) {
        EXPECT_EQ(i >= 0 && i < 3, ListExtension::IsValid(list, i)) << i;
        EXPECT_EQ(i >= 0 && i < 3, ListExtension::IsValid(&list, i)) << i;
        EXPECT_FALSE(ListExtension::IsValid(missing, i));
        EXPECT_EQ(i >= 0 && i < 2, ArrayExtension::IsValid(raw, i)) << i;
        EXPECT_EQ(i >= 0 && i < 4, ArrayExtension::IsValid(fixed, i)) << i;
        EXPECT_EQ(i >= 0 && i < 3, ArrayExtension::IsValid(std::span<const int>(list), i)) << i;
    }
    EXPECT_FALSE(ListExtension::IsValid(std::vector<int>{}, 0));
}

// Only the first byte loses its leading zero digit; later bytes keep two digits. So 00 10 FF gives
// "0" + "10" + "FF" = "010FF", and the text cannot be read back by pairing digits from the left.
TEST(ExtensionTest, ToHEXStringDropsLeadingZeros) {
    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {{0x01, 0xAB}, "1AB"},
        {{0x0A}, "A"},
        {{0x00, 0x10, 0xFF}, "010FF"},
        {{}, ""},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(text, ByteExtension::ToHEXString(bytes));
}

TEST(ExtensionTest, CharAndStringClasses) {
    EXPECT_TRUE(CharExtension::IsAlpha('a'));
    EXPECT_TRUE(CharExtension::IsAlpha('Z'));
    EXPECT_FALSE(CharExtension::IsAlpha('_'));
    // Where char is signed this value is negative, so the check must hold for characters below
    // zero too.
    EXPECT_FALSE(CharExtension::IsAlpha('\xE4'));  // a byte of a Chinese character
    EXPECT_TRUE(CharExtension::IsDigit('0'));
    EXPECT_TRUE(CharExtension::IsDigit('9'));
    EXPECT_FALSE(CharExtension::IsDigit('a'));

    const std::tuple<std::string, bool, bool> cases[] = {
        {"", false, false},   {"abcXYZ", true, false}, {"0123", false, true},  {"-1", false, false},
        {"+1", false, false}, {"a1", false, false},    {"中文", false, false}, {" 1", false, false},
    };
    for (const auto& [text, alpha, integer] : cases) {
        EXPECT_EQ(alpha, StringExtension::IsAlpha(text)) << text;
        EXPECT_EQ(integer, StringExtension::IsInterger(text)) << text;
    }
}

TEST(ExtensionTest, BinaryConvertKeepsTheBits) {
    EXPECT_EQ(0x3F800000, BinaryConvert::ToInteger(1.0f));
    // 0xBF800000 does not fit a positive int32_t, so the expected value is made by reinterpreting
    // the bits.
    EXPECT_EQ(std::bit_cast<int32_t>(0xBF800000u), BinaryConvert::ToInteger(-1.0f));
    EXPECT_EQ(0, BinaryConvert::ToInteger(0.0f));
    for (float f : {0.1f, -0.0f, 123.456f, std::numeric_limits<float>::denorm_min(),
                    std::numeric_limits<float>::infinity()}) {
        // Bits are compared instead of floats because -0.0f == 0.0f is true, which would hide a
        // lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(f),
                  std::bit_cast<uint32_t>(BinaryConvert::ToFloat(BinaryConvert::ToInteger(f))));
    }
    // A NaN never equals itself, so equality could not check this one.
    EXPECT_TRUE(std::isnan(BinaryConvert::ToFloat(0x7FC00000)));
}

TEST(ExtensionTest, RectSplits) {
    struct Case {
        bool byWidth, first;
        tw::Rect part, rest;
    };
    const Case cases[] = {
        {true, true, {10, 5, 20, 40}, {32, 5, 78, 40}},       // left
        {true, false, {90, 5, 20, 40}, {10, 5, 78, 40}},      // right
        {false, true, {10, 5, 100, 10}, {10, 17, 100, 28}},   // top
        {false, false, {10, 35, 100, 10}, {10, 5, 100, 28}},  // bottom
    };
    // The split returns the cut part and shrinks r in place to what remains, less the gap. For the
    // left case the part is 20 wide, so the rest starts at 10 + 20 + 2 = 32 and is 100 - 22 = 78
    // wide. For the bottom case the part starts at 5 + 40 - 10 = 35 and the rest is 40 - 12 = 28
    // high.
    for (const Case& c : cases) {
        tw::Rect r(10, 5, 100, 40);
        tw::Rect part = c.byWidth ? RectExtension::SplitByWidth(r, c.first, 20, 2)
                                  : RectExtension::SplitByHeight(r, c.first, 10, 2);
        EXPECT_EQ(c.part, part);
        EXPECT_EQ(c.rest, r);
    }
    tw::Rect r(0, 0, 100, 40);
    EXPECT_EQ(tw::Rect(0, 30, 100, 10), RectExtension::SplitByHeight(r, false, 10, 2));
    EXPECT_EQ(tw::Rect(0, 0, 100, 28), r);
}

}  // namespace
}  // namespace Skerrow
