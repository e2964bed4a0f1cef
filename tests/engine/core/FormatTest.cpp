#include "engine/core/Format.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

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
