#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <limits>

namespace tw {
namespace {

TEST(FormatTest, DisplayTextOfAFloatHasAtMostSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.3f * 3.0f, "0.9"},
        {0.1f, "0.1"},
        {2.5f, "2.5"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-1.0f / 3.0f, "-0.3333333"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToDisplayText(c.value), c.text) << c.text;
    // Saved texts keep the exact form.
    EXPECT_EQ(ToText(0.3f * 3.0f), "0.90000004");
}

TEST(FormatTest, FixedDecimalsRoundTheExactValueHalvesToEven) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.125f, 2, "0.12"},  // an exact half: to the even digit
        {0.375f, 2, "0.38"},  // an exact half: to the even digit, upwards
        {2.5f, 0, "2"},
        {3.5f, 0, "4"},
        {1.005f, 2, "1.00"},  // the float lies just below 1.005
        {0.615f, 2, "0.62"},  // the float lies just above 0.615
        {59.999f, 2, "60.00"},
        {60.0f, 2, "60.00"},
        {0.05f, 1, "0.1"},  // 0.0500000007...: above the half
        {0.25f, 1, "0.2"},
        {12.3456f, 1, "12.3"},
        {-2.345f, 2, "-2.35"},  // -2.34500003...
        {-0.001f, 2, "0.00"},   // a zero shows no sign
        {7.0f, -1, "7"},        // negative decimals read as none
        {std::numeric_limits<float>::infinity(), 2, "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToFixedText(c.value, c.decimals), c.text) << c.text;
    EXPECT_EQ(Format("FPS:{0}", Fixed(59.996f, 2)), "FPS:60.00");
}

TEST(FormatTest, ReplacesPositionalPlaceholders) {
    struct Case {
        std::string expected, actual;
    };
    const Case cases[] = {
        {"道具移除错误 Item(Id:3, Num:-2)", Format("道具移除错误 Item(Id:{0}, Num:{1})", 3, -2)},
        {"b a b", Format("{1} {0} {1}", "a", "b")},
        {"0.1", Format("{0}", 0.1f)},
        {"{x} {} {5}", Format("{x} {} {5}", 1)},
        {"True", Format("{0}", true)},
        {"1", Format("{0:X}", 1)},
        // Braces that share one closing brace, and closing braces met again after a placeholder.
        {"{a", Format("{{0}", "a")},
        {"{0b", Format("{0{1}", "a", "b")},
        {"{{{}", Format("{{{}", "a")},
        {"}a", Format("}{0}", "a")},
        {"a}", Format("{0}}", "a")},
        {"ba{", Format("{1:x}{0}{", "a", "b")},
        {"a{1x}a", Format("{0}{1x}{0}", "a", "b")},
        {"{99999999999999999999999}", Format("{99999999999999999999999}", "a")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.actual);
}

TEST(FormatTest, LongRunsOfOpenBracesStayAsWritten) {
    const std::string braces(100'000, '{');
    EXPECT_EQ(braces, Format(braces, "a"));
    EXPECT_EQ(braces + "a" + braces, Format(braces + "{0}" + braces, "a"));
}

}  // namespace
}  // namespace tw
