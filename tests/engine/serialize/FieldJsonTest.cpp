/*
 * Checks the conversion of registered objects to JSON text and back, including what happens to the
 * target when the text is bad. Most tests start from Sample, which fills an Every object with
 * numbers, texts, nested records, lists and polymorphic pointers. Errors come in two grades: a
 * malformed or mistyped text fails the whole read and changes nothing, while an unknown class only
 * empties its own pointer, logs an error and lets the rest apply.
 */
#include "engine/serialize/FieldJson.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../reflect/Fixtures.h"

namespace tw::testing {
namespace {

class FieldJsonTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterFixtures(); }

    // The values sit where a careless conversion would show: 4000000000 doesn't fit a signed
    // 32-bit integer, 1234567890123 needs more than 32 bits, 0.1f has no exact binary form, and
    // the text holds quotes, a newline and multi-byte characters. Maybe is left unset so that null
    // is covered too.
    static Every Sample() {
        Every e;
        e.Flag = true;
        e.Count = -3;
        e.Bits = 4000000000u;
        e.Big = 1234567890123;
        e.Ratio = 0.1f;
        e.Precise = 0.25;
        e.Text = "道具 \"引号\"\n";
        e.State = Mood::Angry;
        e.Pos = {1.5f, -2, 0.3f};
        e.Tint = {1, 0.5f, 0, 1};
        e.Nested = {7, "seven"};
        e.Numbers = {1, 2, 3};
        e.Records = {{1, "x"}, {2, "y"}};
        auto s = std::make_shared<Strong>();
        s->Power = 2;
        s->Factor = 0.7f;
        e.Held = s;
        auto w = std::make_shared<Weak>();
        w->Why = "为何";
        e.Many = {w, nullptr};
        e.mSecret = 11;
        return e;
    }
};

TEST_F(FieldJsonTest, WritesCompactTextInDeclarationOrder) {
    std::string text = ToJson(Sample());
    // Floats use the shortest text that reads back to the same float, so 0.1f is written as 0.1
    // and not with the digits of its double value. Enums are written as numbers. Objects behind
    // polymorphic pointers carry "$type", while plain records such as Nested don't.
    EXPECT_EQ(
        "{\"Flag\":true,\"Count\":-3,\"Bits\":4000000000,\"Big\":1234567890123,\"Ratio\":0.1,"
        "\"Precise\":0.25,\"Text\":\"道具 \\\"引号\\\"\\n\",\"State\":7,"
        "\"Pos\":{\"x\":1.5,\"y\":-2,\"z\":0.3},\"Rot\":{\"x\":0,\"y\":0,\"z\":0,\"w\":1},"
        "\"Tint\":{\"r\":1,\"g\":0.5,\"b\":0,\"a\":1},\"Nested\":{\"A\":7,\"B\":\"seven\"},"
        "\"Numbers\":[1,2,3],\"Records\":[{\"A\":1,\"B\":\"x\"},{\"A\":2,\"B\":\"y\"}],"
        "\"Held\":{\"$type\":\"Test.Strong\",\"Power\":2,\"Factor\":0.7},"
        "\"Many\":[{\"$type\":\"Test.Weak\",\"Power\":0,\"Why\":\"为何\"},null],"
        "\"Maybe\":null,\"mSecret\":11}",
        text);
}

TEST_F(FieldJsonTest, RoundTripRestoresEveryKind) {
    Every original = Sample();
    Every back;
    ASSERT_TRUE(FromJson(back, ToJson(original)));
    // Comparing the two texts covers all saved fields at once; the checks below add what text
    // can't show, such as the real class behind a pointer.
    EXPECT_EQ(ToJson(original), ToJson(back));
    EXPECT_EQ(0.1f, back.Ratio);
    EXPECT_EQ(Mood::Angry, back.State);
    auto* held = dynamic_cast<Strong*>(back.Held.get());
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(0.7f, held->Factor);
    EXPECT_NE(original.Held.get(), back.Held.get());
    ASSERT_EQ(2u, back.Many.size());
    EXPECT_EQ(nullptr, back.Many[1]);
    EXPECT_EQ(nullptr, back.Maybe);
    // Hidden doesn't appear in the written text, so it keeps the value a new Every starts with.
    EXPECT_EQ(5, back.Hidden);
}

TEST_F(FieldJsonTest, AbsentMembersKeepValuesAndUnknownOnesAreIgnored) {
    Every e = Sample();
    // A record is merged member by member, so Nested.A keeps 7 while B changes. A list is replaced
    // as a whole: {1,2,3} becomes {5}. Extra matches no field and is skipped.
    ASSERT_TRUE(FromJson(e, R"({"Count":9,"Nested":{"B":"new"},"Numbers":[5],"Extra":1})"));
    EXPECT_EQ(9, e.Count);
    EXPECT_EQ(7, e.Nested.A);
    EXPECT_EQ("new", e.Nested.B);
    EXPECT_EQ(std::vector<int>{5}, e.Numbers);
    EXPECT_EQ("道具 \"引号\"\n", e.Text);
    // Null and a default record stay distinct.
    ASSERT_TRUE(FromJson(e, R"({"Maybe":{"A":4}})"));
    ASSERT_NE(nullptr, e.Maybe);
    EXPECT_EQ(4, e.Maybe->A);
    // Maybe was null, so a new record is made for it, and B comes from that record's own default.
    EXPECT_EQ("b", e.Maybe->B);
}

TEST_F(FieldJsonTest, UnreadableTextChangesNothing) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // Five of the cases put a readable Count before the fault. Writing fields while still reading
    // would turn the sample's -3 into 1, and the comparison of texts would catch it. The error
    // names the path to the value, with list indexes from zero, as in Records[1].A.
    const Case cases[] = {
        {R"({"Count":1,"Text":5})", "expected a text at Text"},
        {R"({"Count":1,"Records":[{"A":1},{"A":"two"}]})", "expected an integer at Records[1].A"},
        {R"({"Count":1,"Bits":-1})", "integer out of range at Bits"},
        {R"({"Count":1.5})", "expected an integer at Count"},
        {R"({"Count":1,"Held":7})", "expected an object at Held"},
        {R"({"Count":1,)", ""},
        {R"([1,2])", "expected an object"},
    };
    for (const auto& c : cases) {
        Every e = Sample();
        std::string before = ToJson(e);
        ReadResult r = FromJson(e, c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(std::string::npos, r.error.find(c.errorPart)) << r.error;
        EXPECT_EQ(before, ToJson(e)) << c.text;
    }
}

TEST_F(FieldJsonTest, UnknownOrWrongBaseClassReadsAsAbsentAndTheRestApplies) {
    LogCapture log;
    Every e = Sample();
    // Test.Renamed isn't registered, and Test.Inner is registered but doesn't derive from the
    // list's element class. Both become null and are logged with their path; the list keeps its
    // length, so the Strong entry stays at index 1.
    ReadResult r = FromJson(e, R"({"Count":2,"Held":{"$type":"Test.Renamed","Power":1},
        "Many":[{"$type":"Test.Inner","A":1},{"$type":"Test.Strong","Power":6}]})");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(2, e.Count);
    EXPECT_EQ(nullptr, e.Held);
    ASSERT_EQ(2u, e.Many.size());
    EXPECT_EQ(nullptr, e.Many[0]);
    ASSERT_NE(nullptr, e.Many[1]);
    EXPECT_EQ(6, e.Many[1]->Power);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown class \"Test.Renamed\" (Held)"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Class \"Test.Inner\" is not a Test.Behaviour (Many[0])"));
}

TEST_F(FieldJsonTest, UnregisteredClassIsNotSavedButTheRestIs) {
    LogCapture log;
    Every e;
    e.Held = std::make_shared<Unregistered>();
    std::string text = ToJson(e);
    // The pointer is written as null, because without a registered name there is nothing to put in
    // "$type".
    EXPECT_NE(std::string::npos, text.find("\"Held\":null"));
    EXPECT_EQ(1, log.Count(LogLevel::Error));
}

TEST_F(FieldJsonTest, NonFiniteFloatIsLoggedAndWrittenAsZero) {
    LogCapture log;
    Every e;
    e.Ratio = std::nanf("");
    e.Precise = INFINITY;
    std::string text = ToJson(e);
    // JSON has no spelling for NaN or infinity, so writing them as they are would give a text no
    // reader accepts. Each of the two values is logged once.
    EXPECT_NE(std::string::npos, text.find("\"Ratio\":0,\"Precise\":0,"));
    EXPECT_EQ(2, log.Count(LogLevel::Error));
}

TEST_F(FieldJsonTest, ShortestFloatTextReadsBackToTheSameBits) {
    // These cover a repeating fraction, a tiny value, the largest finite float and negative zero.
    // 16777217 is 2^24 + 1, which a float can't hold, so the literal itself is already rounded to
    // 16777216.
    const float values[] = {0.1f, 1.0f / 3.0f, 1e-30f, 3.4028235e38f, -0.0f, 16777217.0f};
    for (float v : values) {
        Every e;
        e.Ratio = v;
        Every back;
        ASSERT_TRUE(FromJson(back, ToJson(e)));
        // Negative and positive zero compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(v), std::signbit(back.Ratio));
        EXPECT_EQ(v, back.Ratio);
    }
}

TEST_F(FieldJsonTest, CloneMakesIndependentPolymorphicCopies) {
    Strong s;
    s.Power = 3;
    s.Factor = 2;
    auto copy = CloneObject(s);
    // The cast only succeeds if the clone has the class of the original object and not just its
    // base.
    auto* c = dynamic_cast<Strong*>(copy.get());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(3, c->Power);
    EXPECT_EQ(2.0f, c->Factor);

    Every e = Sample();
    Every d;
    CopySerializedFields(&e, &d, *TypeOf<Every>());
    ASSERT_NE(nullptr, d.Held);
    // Pointed-to objects are copied as well, not shared: setting Power to 100 through d must leave
    // the 2 in e.
    EXPECT_NE(e.Held.get(), d.Held.get());
    d.Held->Power = 100;
    EXPECT_EQ(2, e.Held->Power);
    ASSERT_EQ(2u, d.Records.size());
    EXPECT_EQ("y", d.Records[1].B);
}

}  // namespace
}  // namespace tw::testing
