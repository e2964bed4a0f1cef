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
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.actual);
}

}  // namespace
}  // namespace tw
