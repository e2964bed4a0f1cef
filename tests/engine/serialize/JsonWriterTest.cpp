/*
 * Writes text and numbers through JsonWriter and checks the output either byte for byte or by
 * parsing it back with JsonValue. Ill-formed UTF-8 has to come out as replacement characters, in
 * member names as well as in values, so that the result still parses. For well-formed text the
 * nlohmann library serves as the reference. Numbers are expected in their shortest form that reads
 * back to the same value.
 */
#include "engine/serialize/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/serialize/JsonValue.h"

namespace tw::testing {
namespace {

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

// What a text reads back as once written: the writer's output must always parse.
std::string WriteAndRead(const std::string& text) {
    // The text goes in as the single item of an array and comes out through the parser, so
    // escaping and replacement are both undone or exposed here.
    JsonWriter w;
    w.BeginArray();
    w.String(text);
    w.EndArray();
    JsonValue back;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value; the shape check below therefore has to cope with a failed parse.
    EXPECT_TRUE(JsonValue::Parse(w.Text(), back, &error)) << error << " in " << w.Text();
    if (!back.IsArray() || back.Items().size() != 1 || !back.Items()[0].IsString())
        return "<unreadable>";
    return back.Items()[0].GetString();
}

TEST(JsonWriterUtf8Test, EachIllFormedSequenceBecomesOneReplacementCharacter) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // A run of bytes that could still begin a valid character is replaced as one unit; a byte that
    // cannot continue it starts a new unit. E6 96 is a proper beginning, so it gives one
    // replacement, but A0 may not follow ED, so ED A0 80 gives three. In the mixed case F1 80 80,
    // E1 80 and C2 give one each before the b. Literals are split before letters such as a and b,
    // which would otherwise be read as further hex digits of the escape.
    const Case cases[] = {
        {"ascii", "plain", "plain"},
        {"two bytes", "\xC3\xA9", "\xC3\xA9"},
        {"three bytes", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"replacement character itself", kBad, kBad},
        {"half a character at the end", "\xE4\xB8\xAD\xE6\x96", "\xE4\xB8\xAD" + kBad},
        {"half a character before ascii",
         "\xE6\x96"
         "a",
         kBad + "a"},
        {"lead byte alone", "\xC3", kBad},
        {"lone continuation", "\x80", kBad},
        {"two continuations", "\x80\xBF", kBad + kBad},
        {"overlong two bytes", "\xC0\xAF", kBad + kBad},
        {"overlong slash C1", "\xC1\xBF", kBad + kBad},
        {"overlong three bytes", "\xE0\x80\xAF", kBad + kBad + kBad},
        {"overlong four bytes", "\xF0\x80\x80\xAF", kBad + kBad + kBad + kBad},
        {"surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
        {"last before surrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
        {"lead byte F5", "\xF5\x80", kBad + kBad},
        {"byte FF", "\xFF", kBad},
        {"truncated four bytes", "\xF0\x9F\x98", kBad},
        {"truncated four bytes before ascii",
         "\xF0\x9F"
         "b",
         kBad + "b"},
        {"truncated three bytes before a lead", "\xE4\xB8\xE4\xB8\xAD", kBad + "\xE4\xB8\xAD"},
        // The maximal-subpart example of the Unicode standard (table 3-8).
        {"mixed",
         "a\xF1\x80\x80\xE1\x80\xC2"
         "b\x80"
         "c\x80\xBF"
         "d",
         "a" + kBad + kBad + kBad + "b" + kBad + "c" + kBad + kBad + "d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, WriteAndRead(c.in)) << c.name;
}

TEST(JsonWriterUtf8Test, ReplacementIsLoggedOnceAndWellFormedTextIsNot) {
    LogCapture log;
    WriteAndRead("\xE4\xB8\xAD\xE6\x96");
    EXPECT_EQ(1, log.Count(LogLevel::Warning));
    // Starts the second count from zero; quotes, line breaks and control characters need escapes
    // but are well formed, so they must not warn.
    log.Clear();
    WriteAndRead("道具 \"引号\"\n\x01");
    EXPECT_EQ(0, log.Count(LogLevel::Warning));
}

TEST(JsonWriterUtf8Test, MemberNamesAreMadeWellFormedToo) {
    JsonWriter w;
    w.BeginObject();
    // E4 opens a three-byte character that never continues, so the name is found again as k plus
    // one replacement character.
    w.Key("k\xE4");
    w.Int(1);
    w.EndObject();
    JsonValue back;
    ASSERT_TRUE(JsonValue::Parse(w.Text(), back, nullptr)) << w.Text();
    EXPECT_NE(nullptr, back.Find("k" + kBad));
}

// Well-formed texts of every kind of byte, short and long, are written exactly as the library
// writer writes them (the same escapes, UTF-8 kept as it is).
TEST(JsonWriterTextTest, WellFormedTextsMatchTheLibraryWriterByteForByte) {
    const std::string pieces[] = {"a",    "plank ", "\"", "\\",   "\n", "\t", "\x01",
                                  "\x1f", "\x7f",   "/",  "木板", "😀",  "é",  "\r\b\f"};
    // The fixed seed gives the same texts on each run, so a reported text number can be
    // reproduced.
    std::mt19937 random(7);
    // The rounds with t at 49, 99 and so on up to 299 draw from the long range, which makes six of
    // the 300.
    for (int t = 0; t < 300; ++t) {
        // Most are short; a few are longer than the room the writer starts with.
        const size_t length = t % 50 == 49 ? random() % 70000 : random() % 64;
        std::string text;
        // Whole pieces are appended, so no character is ever cut; the text may overshoot length by
        // a few bytes, and a length of 0 leaves it empty.
        while (text.size() < length)
            text += pieces[random() % std::size(pieces)];
        JsonWriter w;
        w.BeginArray();
        w.String(text);
        w.String("");
        w.EndArray();
        ASSERT_EQ(nlohmann::json::array({text, ""}).dump(), w.Text()) << "text " << t;
    }
}

TEST(JsonWriterTextTest, TheTextCanBeReadMidwayAndTheWritingGoesOn) {
    const std::string note(5000, 'x');
    JsonWriter w;
    w.BeginObject();
    w.Key("Id");
    w.Int(30001);
    // The object is still open here, so the text has no closing brace yet; reading it must not
    // close or reset anything.
    EXPECT_EQ("{\"Id\":30001", w.Text());
    w.Key("Note");
    w.String(note);
    w.Key("Rate");
    w.Float(0.1f);
    w.EndObject();
    const std::string expected = "{\"Id\":30001,\"Note\":\"" + note + "\",\"Rate\":0.1}";
    EXPECT_EQ(expected, w.Text());
    EXPECT_EQ(expected, w.TakeText());
}

TEST(JsonWriterNumberTest, NegativeZeroDoubleKeepsItsSign) {
    JsonWriter w;
    w.Double(-0.0);
    EXPECT_EQ("-0.0", w.Text());
    JsonValue back;
    ASSERT_TRUE(JsonValue::Parse(w.Text(), back, nullptr));
    // The fraction in -0.0 keeps the number from being read as an integer, which has no negative
    // zero.
    EXPECT_FALSE(back.IsInt());
    EXPECT_TRUE(std::signbit(back.GetDouble()));
}

TEST(JsonWriterNumberTest, NumbersUseTheShortestTextThatReadsBack) {
    // The flag single picks the writer call. 0.1f widened to double is about 0.10000000149, so it
    // gives 0.1 only when Float looks for the shortest text at single precision.
    struct Case {
        double value;
        bool single;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, true, "0.1"},
        {-2.0f, true, "-2"},
        {3.4028234663852886e38, true, "3.4028235e+38"},
        {0.1, false, "0.1"},
        {1.0 / 3.0, false, "0.3333333333333333"},
        {1e300, false, "1e+300"},
        {0.0, false, "0"},
        {-0.0f, true, "-0.0"},
    };
    for (const Case& c : cases) {
        JsonWriter w;
        if (c.single) {
            w.Float(static_cast<float>(c.value));
        } else {
            w.Double(c.value);
        }
        EXPECT_EQ(c.text, w.Text()) << c.value;
    }
}

}  // namespace
}  // namespace tw::testing
