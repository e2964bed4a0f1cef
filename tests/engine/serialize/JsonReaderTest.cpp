/*
 * Compares the engine's JSON reader with nlohmann's parser and checks the limits and error reports
 * it adds. OldRead and NewRead each turn a text into either "refused" or a description made by
 * Describe, so two plain strings decide whether the readers agree. These are fed with hand-picked
 * awkward texts and with thousands of random ones. The remaining tests call JsonValue::Parse or
 * FromJson directly to check exact large integers, the nesting cap, the size limit, and that a
 * failed read leaves its target unchanged.
 */
#include "engine/serialize/JsonReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "../reflect/Fixtures.h"
#include "engine/core/Format.h"
#include "engine/serialize/FieldJson.h"

namespace tw::testing {
namespace {

// One line per value: kind, exact bits of numbers, member names in order.
void Describe(const JsonValue& v, std::string& out) {
    // The description must differ whenever two values differ, or a disagreement between the
    // readers would go unseen. As an example, {"a":[1,true]} becomes {1:a=[i1,true,],}.
    switch (v.GetType()) {
        case JsonValue::Type::Null:
            out += "null";
            return;
        case JsonValue::Type::Bool:
            out += v.GetBool() ? "true" : "false";
            return;
        case JsonValue::Type::Int:
            // The letter in front keeps the integer 1 and the float 1.0 apart, which would
            // otherwise be the same number.
            out += "i" + std::to_string(v.GetInt());
            return;
        case JsonValue::Type::Float:
            // The bits are printed, not the decimal value, so a result off by the last bit or a
            // lost sign of zero shows up. 1.0 gives f4607182418800017408.
            out += "f" + std::to_string(std::bit_cast<uint64_t>(v.GetDouble()));
            return;
        case JsonValue::Type::String:
            // The length comes first so that a text containing brackets, commas or a zero byte
            // can't be mistaken for structure: "ab" gives s2:ab.
            out += "s" + std::to_string(v.GetString().size()) + ":" + v.GetString();
            return;
        case JsonValue::Type::Array:
            out += "[";
            for (const JsonValue& e : v.Items()) {
                Describe(e, out);
                out += ",";
            }
            out += "]";
            return;
        case JsonValue::Type::Object:
            out += "{";
            // Members are visited in stored order and not sorted, so a difference in order counts
            // as a disagreement.
            for (const auto& [name, e] : v.Members()) {
                out += std::to_string(name.size()) + ":" + name + "=";
                Describe(e, out);
                out += ",";
            }
            out += "}";
            return;
    }
}

// The reader this one replaced: a full nlohmann tree converted into values.
using Ordered = nlohmann::ordered_json;

// Recurses once per nesting level and keeps the order of members, which is why the ordered variant
// of the nlohmann type is used.
JsonValue Convert(const Ordered& j) {
    switch (j.type()) {
        case Ordered::value_t::boolean:
            return JsonValue::MakeBool(j.get<bool>());
        case Ordered::value_t::number_integer:
            return JsonValue::MakeInt(j.get<int64_t>());
        case Ordered::value_t::number_unsigned: {
            uint64_t u = j.get<uint64_t>();
            // nlohmann reports non-negative integers as unsigned, so 42 passes through here too
            // and becomes an Int. Above INT64_MAX the value no longer fits and turns into a Float:
            // 9223372036854775807 stays an Int, 9223372036854775808 doesn't.
            if (u > static_cast<uint64_t>(INT64_MAX))
                return JsonValue::MakeFloat(static_cast<double>(u));
            return JsonValue::MakeInt(static_cast<int64_t>(u));
        }
        case Ordered::value_t::number_float:
            return JsonValue::MakeFloat(j.get<double>());
        case Ordered::value_t::string:
            return JsonValue::MakeString(j.get<std::string>());
        case Ordered::value_t::array: {
            JsonValue a = JsonValue::MakeArray();
            for (const auto& e : j)
                a.Push(Convert(e));
            return a;
        }
        case Ordered::value_t::object: {
            JsonValue o = JsonValue::MakeObject();
            for (auto it = j.begin(); it != j.end(); ++it)
                o.Add(it.key(), Convert(it.value()));
            return o;
        }
        default:
            // Null ends up here, as a default JsonValue.
            return {};
    }
}

// "refused", or the description of what was read.
std::string OldRead(std::string_view text) {
    // The base exception type is caught, so syntax errors and numbers outside the range of a
    // double both count as refused. The text goes in as a pair of iterators, which keeps zero
    // bytes inside it part of the input.
    try {
        std::string out;
        Describe(Convert(Ordered::parse(text.begin(), text.end())), out);
        return out;
    } catch (const nlohmann::json::exception&) {
        return "refused";
    }
}

std::string NewRead(std::string_view text) {
    JsonValue v;
    std::string error;
    if (!JsonValue::Parse(text, v, &error)) {
        // Checked for every refused text that passes through here, including the random ones, so
        // no path through the reader may fail without giving a reason.
        EXPECT_FALSE(error.empty()) << "no reason given for " << text;
        return "refused";
    }
    std::string out;
    Describe(v, out);
    return out;
}

struct Case {
    const char* name;
    std::string text;
};

// Takes ints because a braced list of char would reject values such as 0xC0 as narrowing where
// char is signed.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// With 2 members and repeatFirst the result is {"k0":0,"k1":1,"k0":["again"]}. The loop leaves a
// comma after each member, so one more must follow: either the repeated first name or "last".
std::string WideObject(int members, bool repeatFirst) {
    std::string s = "{";
    for (int i = 0; i < members; ++i)
        s += Format("\"k{0}\":{0},", i);
    s += repeatFirst ? "\"k0\":[\"again\"]}" : "\"last\":0}";
    return s;
}

// The cases carry no expected result, since the old reader supplies it. A new case needs only a
// name, which identifies it when a comparison fails, and a text.
std::vector<Case> TrickyCases() {
    using namespace std::string_literals;
    // Literals with a zero byte inside carry the s suffix, because a std::string made from a plain
    // literal would end at that byte and the rest would never be tested. The number cases sit on
    // both sides of a limit, such as INT64_MAX and INT64_MAX + 1. DuplicatesAfterIndex gives
    // eighteen different names before it repeats a3, b7 and a0, so repeats are also met in an
    // object that already has many members.
    return {
        {"Empty", ""},
        {"OnlySpace", " \t\r\n"},
        {"Null", "null"},
        {"TopLevelText", "\"x\""},
        {"TopLevelNumber", " 42 "},
        {"Literals", "[true,false,null]"},
        {"MisspeltLiteral", "[tru]"},
        {"CapitalLiteral", "True"},
        {"LiteralRunOn", "nullx"},
        {"TrailingGarbage", "{\"a\":1} x"},
        {"TwoValues", "1 2"},
        {"TrailingCommaArray", "[1,]"},
        {"TrailingCommaObject", "{\"a\":1,}"},
        {"MissingColon", "{\"a\" 1}"},
        {"UnquotedName", "{a:1}"},
        {"SingleQuotes", "['a']"},
        {"Comment", "[1 /* two */]"},
        {"UnclosedArray", "[1,2"},
        {"UnclosedObject", "{\"a\":{}"},
        {"UnclosedText", "\"abc"},
        {"WrongCloser", "[1}"},
        {"EmptyContainers", "[[],{},[{}],{\"a\":[]}]"},
        {"Escapes", R"(["\" \\ \/ \b \f \n \r \t"])"},
        {"UnicodeEscapes", R"(["\u0041\u00e9\u4E2D\uFFFF"])"},
        {"EscapedNul", R"(["a\u0000b"])"},
        {"SurrogatePair", R"(["\uD83D\uDE00"])"},
        {"SurrogatePairLowerHex", R"(["\ud83d\ude00 ok"])"},
        {"LoneHighSurrogate", R"(["\uD83D"])"},
        {"HighSurrogateThenText", R"(["\uD83Dx"])"},
        {"HighSurrogateThenBmp", R"(["\uD83D\u0041"])"},
        {"LoneLowSurrogate", R"(["\uDE00"])"},
        {"ShortUnicodeEscape", R"(["\u12"])"},
        {"BadHexDigit", R"(["\u12G4"])"},
        {"UnknownEscape", R"(["\x41"])"},
        {"EscapedQuoteInName", R"({"a\"b":1})"},
        {"RawTab", "[\"a\tb\"]"},
        {"RawNewline", "[\"a\nb\"]"},
        {"RawDelete", "[\"a\x7F b\"]"},
        {"Utf8TwoThreeFour", "[\"é中😀\"]"},
        {"Utf8Overlong", "[\"" + Bytes({0xC0, 0x80}) + "\"]"},
        {"Utf8OverlongThree", "[\"" + Bytes({0xE0, 0x80, 0x80}) + "\"]"},
        {"Utf8EncodedSurrogate", "[\"" + Bytes({0xED, 0xA0, 0x80}) + "\"]"},
        {"Utf8AboveMax", "[\"" + Bytes({0xF4, 0x90, 0x80, 0x80}) + "\"]"},
        {"Utf8F5", "[\"" + Bytes({0xF5, 0x80, 0x80, 0x80}) + "\"]"},
        {"Utf8LoneContinuation", "[\"" + Bytes({0x80}) + "\"]"},
        {"Utf8HalfChinese", "[\"" + Bytes({0xE4, 0xB8}) + "\"]"},
        {"Utf8HalfChineseAtEnd", "[\"" + Bytes({0xE4, 0xB8})},
        {"Utf8OutsideText", "[1," + Bytes({0xC3, 0xA9}) + "]"},
        {"Bom", Bytes({0xEF, 0xBB, 0xBF}) + "[1]"},
        {"BadBom", Bytes({0xEF, 0xBB}) + "[1]"},
        {"NulAfterValue", "[1]\0 junk"s},
        {"NulInsideArray", "[1,\0]"s},
        {"NulInsideText", "[\"a\0\"]"s},
        {"NulOnly", "\0"s},
        {"MinusZero", "[-0]"},
        {"MinusZeroFloat", "[-0.0]"},
        {"ZeroExponent", "[0e0, 0E+0, 0e-0]"},
        {"Exponents", "[1e5, 1E+5, 1e-5, 2.5E3, -3e0]"},
        {"Fractions", "[0.1, 0.5, 123.456, -0.000001]"},
        {"Int64Max", "[9223372036854775807]"},
        {"Int64MaxPlusOne", "[9223372036854775808]"},
        {"Int64Min", "[-9223372036854775808]"},
        {"Int64MinMinusOne", "[-9223372036854775809]"},
        {"UInt64Max", "[18446744073709551615]"},
        {"UInt64MaxPlusOne", "[18446744073709551616]"},
        {"HugeInteger", "[" + std::string(400, '9') + "]"},
        {"HugeNegativeInteger", "[-" + std::string(400, '9') + "]"},
        {"LongFraction", "[0." + std::string(400, '3') + "]"},
        {"DoubleMax", "[1.7976931348623157e308]"},
        {"DoubleMaxRoundsDown", "[1.7976931348623158e308]"},
        {"Overflow", "[1e309]"},
        {"NegativeOverflow", "[-1e400]"},
        {"OverflowByDigits", "[1" + std::string(309, '0') + ".5]"},
        {"ZeroWithHugeExponent", "[0e99999]"},
        {"Underflow", "[1e-400]"},
        {"NegativeUnderflow", "[-1e-400]"},
        {"SmallestDenormal", "[4.9e-324]"},
        {"BelowHalfDenormal", "[2.4e-324]"},
        {"AboveHalfDenormal", "[2.5e-324]"},
        {"HugeNegativeExponentDigits", "[1e-99999999999999999999]"},
        {"HugePositiveExponentDigits", "[1e99999999999999999999]"},
        {"LeadingZero", "[01]"},
        {"LeadingPlus", "[+1]"},
        {"BareMinus", "[-]"},
        {"MinusSpaceDigit", "[- 1]"},
        {"DotNoDigits", "[1.]"},
        {"LeadingDot", "[.5]"},
        {"ExponentNoDigits", "[1e]"},
        {"ExponentSignNoDigits", "[1e+]"},
        {"Hex", "[0x10]"},
        {"Infinity", "[Infinity]"},
        {"NaN", "[NaN]"},
        {"Duplicate", R"({"a":1,"b":2,"a":3})"},
        {"DuplicateReplacesContainer", R"({"a":[1,2],"b":0,"a":{"x":1}})"},
        {"DuplicateNested", R"({"o":{"a":1,"a":2},"a":{"a":3}})"},
        {"DuplicateByEscape", R"({"a":1,"\u0061":2})"},
        {"DuplicateInWideObject", WideObject(40, true)},
        {"WideObject", WideObject(40, false)},
        {"DuplicatesAfterIndex", R"({"a0":0,"a1":1,"a2":2,"a3":3,"a4":4,"a5":5,"a6":6,"a7":7,)"
                                 R"("a8":8,"a9":9,"b0":0,"b1":1,"b2":2,"b3":3,"b4":4,"b5":5,)"
                                 R"("b6":6,"b7":7,"a3":33,"b7":77,"c":1,"a0":0.5})"},
        {"EmptyName", R"({"":1,"":2})"},
        {"NameNotText", "{1:2}"},
        {"Spaces", " { \"a\" : [ 1 , 2 ] , \"b\" : { } } "},
        {"SaveLike", R"({"Slots":[{"Id":30001,"Count":12,"Rate":0.37,"Note":"木板"},)"
                     R"({"Id":-1,"Count":0,"Rate":1e-7,"Note":""}],"Time":638400000000000000})"},
    };
}

// Uses EXPECT, so one run reports all the cases on which the readers differ.
TEST(JsonReaderTest, ReadsEveryTrickyTextAsTheReaderItReplaced) {
    for (const Case& c : TrickyCases())
        EXPECT_EQ(NewRead(c.text), OldRead(c.text)) << c.name;
}

// Texts spliced from fragments that exercise every branch, compared with the old reader.
TEST(JsonReaderTest, ReadsSplicedTextsAsTheReaderItReplaced) {
    const std::vector<std::string> pieces = {"[",
                                             "]",
                                             "{",
                                             "}",
                                             ",",
                                             ":",
                                             "\"a\"",
                                             "\"b\"",
                                             "\"\\u00e9\"",
                                             "1",
                                             "-",
                                             "0",
                                             ".",
                                             "e",
                                             "5",
                                             "true",
                                             "null",
                                             " ",
                                             "\"",
                                             "\\",
                                             "\\n",
                                             "é",
                                             "\xE4",
                                             "\xB8",
                                             "\xAD",
                                             "\xED",
                                             "\\uD83D",
                                             "\\u",
                                             "DE00",
                                             "1e400",
                                             "9223372036854775808",
                                             "\"k\":",
                                             "\t"};
    // The seed is fixed so that a failing text turns up again when the test is rerun.
    std::mt19937 random(20240611u);
    // Both ends of the distribution are included, hence the size minus one.
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        const std::string expected = OldRead(text);
        // Stops at the first difference and prints the text, which is at most twelve pieces long.
        ASSERT_EQ(NewRead(text), expected) << text;
        // Adds 1 for a text the old reader accepted and 0 for a refused one.
        accepted += expected != "refused";
    }
    // The mix must reach both outcomes often enough to mean something.
    EXPECT_GT(accepted, 500);
}

// Values above INT64_MAX are held as Float, but a double can't tell all of them apart: both
// 18446744073709551615 and 18446744073709551616 round to 2^64. GetUInt64 must still return the
// first exactly and refuse the second, so the double alone isn't enough to answer from. A negative
// number and 1.0, which is written as a fraction, are refused as well.
TEST(JsonReaderTest, BigUnsignedIntegersKeepTheirExactValue) {
    struct Expect {
        const char* text;
        bool exact;
        uint64_t value;
    };
    for (const Expect& e : {Expect{"18446744073709551615", true, UINT64_MAX},
                            Expect{"9223372036854775808", true, uint64_t{1} << 63},
                            Expect{"42", true, 42}, Expect{"-1", false, 0},
                            Expect{"18446744073709551616", false, 0}, Expect{"1.0", false, 0}}) {
        JsonValue v;
        ASSERT_TRUE(JsonValue::Parse(e.text, v, nullptr)) << e.text;
        uint64_t got = 0;
        EXPECT_EQ(v.GetUInt64(got), e.exact) << e.text;
        // The output value is compared only on success; nothing is required of it after a refusal.
        if (e.exact) {
            EXPECT_EQ(got, e.value) << e.text;
        }
    }
}

// Nested(2, "[", "]") gives [[0]]. The same number of closers is added, so the text is well formed
// at any depth and only the cap can be the reason for a refusal.
std::string Nested(int depth, const char* open, const char* close) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    s += "0";
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

TEST(JsonReaderTest, NestingIsCappedWithoutRunningOutOfStack) {
    struct Depth {
        int depth;
        bool readable;
    };
    // 512 is the last depth that may be read and 513 the first that may not; 20000 shows that
    // going far beyond the cap fails in the same orderly way.
    for (const Depth& d : {Depth{1, true}, Depth{511, true}, Depth{512, true}, Depth{513, false},
                           Depth{20000, false}}) {
        // Arrays and objects are both tried, since each kind of opening has to count towards the
        // cap.
        for (const auto& [open, close] : {std::pair{"[", "]"}, std::pair{"{\"a\":", "}"}}) {
            const std::string text = Nested(d.depth, open, close);
            JsonValue v;
            std::string error;
            EXPECT_EQ(JsonValue::Parse(text, v, &error), d.readable) << d.depth << open;
            if (d.readable) {
                // The whole tree can be walked, copied and written back.
                EXPECT_EQ(JsonValue(v).Dump(), text) << d.depth << open;
            } else {
                // Refused at the 513th opening.
                const size_t column = 512 * std::string_view(open).size() + 1;
                EXPECT_EQ(error, Format("line 1, column {0}: arrays and objects nested deeper "
                                        "than 512",
                                        column))
                    << d.depth << open;
            }
        }
    }
}

TEST(JsonReaderTest, AnUnclosedDeepTextIsRefusedAtTheCap) {
    JsonValue v;
    std::string error;
    // None of the million brackets is closed, yet the reported reason is the depth. The reader
    // therefore gives up at the cap and doesn't go on to find the end of the text.
    EXPECT_FALSE(JsonValue::Parse(std::string(1000000, '['), v, &error));
    EXPECT_NE(error.find("nested deeper than 512"), std::string::npos) << error;
}

TEST(JsonReaderTest, ASavedTextNestedTooDeepChangesNothingAndSaysWhy) {
    // This is a plain TEST without a fixture, so the classes FromJson needs are registered here.
    RegisterFixtures();
    Every e;
    e.Numbers = {4, 5};
    // Count comes before the deep part and is readable by itself. It must stay 0 all the same,
    // because a text that can't be parsed as a whole applies none of its fields.
    ReadResult r = FromJson(e, "{\"Count\":9,\"Numbers\":" + Nested(20000, "[", "]") + "}");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("nested deeper than 512"), std::string::npos) << r.error;
    EXPECT_EQ(e.Count, 0);
    EXPECT_EQ(e.Numbers, (std::vector<int>{4, 5}));
}

TEST(JsonReaderTest, ATextAboveTheSizeLimitIsRefusedUnread) {
    JsonValue::Limits limits;
    limits.maxBytes = 16;
    const std::string atLimit = "[1,2,3,4,5,6,7]";  // 15 bytes
    JsonValue v;
    std::string error;
    // The limit is inclusive and counts whitespace too: 15 bytes plus one space make 16 and pass,
    // while two spaces make 17.
    ASSERT_TRUE(JsonValue::Parse(atLimit + " ", v, &error, limits)) << error;
    EXPECT_EQ(v.Items().size(), 7u);
    // One byte more is refused, however well formed, and the value is left as it was.
    EXPECT_FALSE(JsonValue::Parse(atLimit + "  ", v, &error, limits));
    EXPECT_EQ(error, "the text is 17 bytes, above the limit of 16 bytes");
    EXPECT_EQ(v.Items().size(), 7u);
}

TEST(JsonReaderTest, AFailedReadSaysWhereAndLeavesTheValue) {
    struct Where {
        const char* text;
        const char* error;
    };
    for (const Where& w :
         {Where{"", "line 1, column 1: expected a value, found the end of the text"},
          Where{"[1,\n 2,\n x]", "line 3, column 2: expected a value"},
          Where{"{\"a\":1} 2", "line 1, column 9: unexpected text after the value"},
          Where{"[\"\xE4\xB8\"]", "line 1, column 3: ill-formed UTF-8 in a text"},
          Where{"[1e999]", "line 1, column 2: number out of the range of a double"},
          Where{"[\"\\uD800\"]",
                "line 1, column 3: a high surrogate escape must be followed "
                "by a low one"}}) {
        // Starts as 7 and not as a default value, so a reader that cleared or overwrote it before
        // failing would be noticed.
        JsonValue v = JsonValue::MakeInt(7);
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(w.text, v, &error)) << w.text;
        EXPECT_EQ(error, w.error) << w.text;
        EXPECT_EQ(v.GetInt(), 7) << w.text;
    }
}

}  // namespace
}  // namespace tw::testing
