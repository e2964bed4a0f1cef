/*
 * Parses short JSON texts or builds values by hand, then checks them through lookups and by
 * dumping them back to text. A dump shows both member order and exact numbers, so comparing texts
 * stands in for comparing structures. Ownership is tested by destroying or overwriting a source
 * before its copy is read. Reads of the wrong kind give empty answers, while additions of the
 * wrong kind are logged and leave the value as it was.
 */
#include "engine/serialize/JsonValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace tw::testing {
namespace {

// Has no spaces and lists its names out of alphabetical order, so a Dump can be compared with it
// directly and sorted members would fail.
const char* const kSave = R"({"Name":"木板","List":[1,{"a":true},"x"],"Empty":{}})";

std::vector<std::string> Names(const JsonValue& v) {
    std::vector<std::string> names;
    for (const auto& [name, value] : v.Members())
        names.push_back(name);
    return names;
}

TEST(JsonValueTest, APartOfAParsedTextIsReadInPlace) {
    JsonValue v;
    ASSERT_TRUE(JsonValue::Parse(kSave, v, nullptr));
    EXPECT_EQ(Names(v), (std::vector<std::string>{"Name", "List", "Empty"}));
    ASSERT_NE(v.Find("Name"), nullptr);
    EXPECT_EQ(v.Find("Name")->GetString(), "木板");
    EXPECT_EQ(v.Find("Missing"), nullptr);
    const JsonValue& list = *v.Find("List");
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].GetInt(), 1);
    EXPECT_TRUE(list.Items()[1].Find("a")->GetBool());
    EXPECT_EQ(list.Items()[2].GetString(), "x");
    EXPECT_TRUE(v.Find("Empty")->IsObject());
    EXPECT_TRUE(v.Find("Empty")->Members().empty());
    // Asking a value for what it is not gives the empty answer.
    EXPECT_TRUE(list.Members().empty());
    EXPECT_TRUE(v.Items().empty());
    EXPECT_EQ(list.GetString(), "");
    EXPECT_EQ(list.Find("a"), nullptr);
}

TEST(JsonValueTest, CopiesAndMovesOutliveTheParsedOriginal) {
    JsonValue copy;
    JsonValue moved;
    {
        // Held on the heap so that the end of the block destroys it; copy and moved are dumped
        // after their source is gone.
        auto original = std::make_unique<JsonValue>();
        ASSERT_TRUE(JsonValue::Parse(kSave, *original, nullptr));
        copy = *original;
        JsonValue partCopy = *original->Find("List");
        EXPECT_EQ(partCopy.Dump(), R"([1,{"a":true},"x"])");
        moved = std::move(*original);
        EXPECT_TRUE(original->IsNull());
    }
    EXPECT_EQ(copy.Dump(), kSave);
    EXPECT_EQ(moved.Dump(), kSave);
    JsonValue text;
    ASSERT_TRUE(JsonValue::Parse("\"only\"", text, nullptr));
    JsonValue textCopy = text;
    // Drops the source's text before the copy is read, which would expose a copy that only pointed
    // into it.
    text = JsonValue();
    EXPECT_EQ(textCopy.GetString(), "only");
}

TEST(JsonValueTest, AssigningAPartOfItselfKeepsThePart) {
    JsonValue v;
    ASSERT_TRUE(JsonValue::Parse(kSave, v, nullptr));
    // The source lives inside the destination, so the assignment has to secure the part before it
    // releases the old root.
    v = *v.Find("List");
    EXPECT_EQ(v.Dump(), R"([1,{"a":true},"x"])");
}

TEST(JsonValueTest, AParsedRootTakesNewMembersAndItems) {
    JsonValue o;
    ASSERT_TRUE(JsonValue::Parse(R"({"a":1,"b":[2]})", o, nullptr));
    o.Add("c", JsonValue::MakeString("三"));
    EXPECT_EQ(o.Dump(), R"({"a":1,"b":[2],"c":"三"})");
    JsonValue a;
    ASSERT_TRUE(JsonValue::Parse("[1,{\"x\":null}]", a, nullptr));
    a.Push(JsonValue::MakeFloat(0.5));
    EXPECT_EQ(a.Dump(), R"([1,{"x":null},0.5])");
}

TEST(JsonValueTest, BuiltValuesWriteBackInOrder) {
    JsonValue row = JsonValue::MakeObject();
    row.Add("Id", JsonValue::MakeInt(-3));
    row.Add("On", JsonValue::MakeBool(true));
    JsonValue list = JsonValue::MakeArray();
    for (int i = 0; i < 100; ++i)
        list.Push(JsonValue::MakeInt(i));
    row.Add("List", std::move(list));
    // The quote has to be escaped on output, or the Parse below fails.
    row.Add("Text", JsonValue::MakeString("a\"b"));
    EXPECT_EQ(Names(row), (std::vector<std::string>{"Id", "On", "List", "Text"}));
    EXPECT_EQ(row.Find("List")->Items().size(), 100u);
    EXPECT_EQ(row.Find("List")->Items()[99].GetInt(), 99);
    JsonValue back;
    ASSERT_TRUE(JsonValue::Parse(row.Dump(), back, nullptr));
    EXPECT_EQ(back.Dump(), row.Dump());
}

TEST(JsonValueTest, AddingToANonObjectOrPushingToANonArrayLogsAndDoesNothing) {
    // Has to exist before the refused calls, because it is asked for their messages afterwards.
    LogCapture log;
    JsonValue number = JsonValue::MakeInt(4);
    number.Add("a", JsonValue::MakeInt(1));
    JsonValue object = JsonValue::MakeObject();
    object.Push(JsonValue::MakeInt(1));
    EXPECT_EQ(number.Dump(), "4");
    EXPECT_EQ(object.Dump(), "{}");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "JsonValue: a member can only be added to an object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "JsonValue: an item can only be pushed to an array"));
}

TEST(JsonValueTest, FloatsOutsideTheIntegerRangeSaturate) {
    struct Case {
        double value;
        int64_t expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The double 9223372036854775808.0 is 2^63, one more than INT64_MAX, so it clamps just as
    // 1e300 does. NaN has no nearest integer and gives 0. -2.75 loses its fraction and gives -2,
    // where rounding down would give -3.
    for (const Case& c : {Case{1e300, INT64_MAX}, Case{-1e300, INT64_MIN}, Case{nan, 0},
                          Case{9223372036854775808.0, INT64_MAX}, Case{-2.75, -2}}) {
        EXPECT_EQ(JsonValue::MakeFloat(c.value).GetInt(), c.expected) << c.value;
    }
    JsonValue big;
    // This is 2^64 - 1: too large for int64_t, so GetInt clamps, and not exact as a double, so
    // GetDouble gives 2^64.
    ASSERT_TRUE(JsonValue::Parse("18446744073709551615", big, nullptr));
    EXPECT_EQ(big.GetInt(), INT64_MAX);
    EXPECT_EQ(big.GetDouble(), 18446744073709551615.0);
    // Written back exactly, not rounded through a double.
    EXPECT_EQ(big.Dump(), "18446744073709551615");
}

}  // namespace
}  // namespace tw::testing
