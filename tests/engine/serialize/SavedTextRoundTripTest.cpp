/*
 * Writes an object with ToJson and reads it back with FromJson to show that saved text stays
 * readable and keeps its values. Damaged UTF-8 is replaced on writing, so the rest of the save
 * survives. Numbers that do not fit their field are refused, and the refusal leaves the object
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/reflect/ClassBuilder.h"
#include "engine/serialize/FieldJson.h"

namespace tw::testing {
namespace {

// A saved object as a module keeps it: written whole with ToJson, read back over its
// current values with FromJson.
struct SavedPlayer : Reflected {
    int Level = 1;
    std::string Name;
    std::vector<std::string> Notes;
    double Balance = 0;
    int64_t StartTime = 0;
};

class SavedTextRoundTripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Class<SavedPlayer>("Test.SavedPlayer")
            .Base<Reflected>()
            .Field("Level", &SavedPlayer::Level)
            .Field("Name", &SavedPlayer::Name)
            .Field("Notes", &SavedPlayer::Notes)
            .Field("Balance", &SavedPlayer::Balance)
            .Field("StartTime", &SavedPlayer::StartTime);
    }
};

TEST_F(SavedTextRoundTripTest, TextCutInsideACharacterStillReadsBack) {
    LogCapture log;
    SavedPlayer saved;
    saved.Level = 37;
    // "中文" cut after four bytes, as a byte-counted truncation leaves it.
    saved.Name = std::string("\xE4\xB8\xAD\xE6\x96");
    saved.Notes = {"ok",
                   "\xFF"
                   "x"};
    std::string text = ToJson(saved);

    SavedPlayer back;
    ReadResult r = FromJson(back, text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(37, back.Level);
    // The complete first character is kept, and the two leftover bytes E6 96 together become one
    // replacement character.
    EXPECT_EQ("\xE4\xB8\xAD\xEF\xBF\xBD", back.Name);
    ASSERT_EQ(2u, back.Notes.size());
    EXPECT_EQ(
        "\xEF\xBF\xBD"
        "x",
        back.Notes[1]);
}

TEST_F(SavedTextRoundTripTest, NegativeZeroDoubleKeepsItsSign) {
    SavedPlayer saved;
    saved.Balance = -0.0;
    SavedPlayer back;
    // Starts from another value, so the zero below has to come from the text.
    back.Balance = 5;
    ASSERT_TRUE(FromJson(back, ToJson(saved)));
    EXPECT_EQ(0.0, back.Balance);
    // -0.0 compares equal to 0.0, so the sign has to be checked separately.
    EXPECT_TRUE(std::signbit(back.Balance));
}

TEST_F(SavedTextRoundTripTest, OutOfRangeIntegerChangesNothing) {
    // The first text is INT64_MAX + 1. The second spells INT64_MAX with an exponent, but as a
    // double it rounds to 2^63 and is refused too. Level comes first and is valid, so it would
    // become 5 if the reader wrote members before checking them all.
    const char* texts[] = {
        R"({"Level":5,"StartTime":9223372036854775808})",
        R"({"Level":5,"StartTime":9.223372036854775807e18})",
        R"({"Level":5,"StartTime":1e19})",
        R"({"Level":5,"StartTime":-1e19})",
    };
    for (const char* t : texts) {
        SavedPlayer p;
        p.Level = 37;
        p.StartTime = 42;
        ReadResult r = FromJson(p, t);
        EXPECT_FALSE(r.ok) << t;
        EXPECT_NE(std::string::npos, r.error.find("integer out of range at StartTime")) << r.error;
        EXPECT_EQ(37, p.Level) << t;
        EXPECT_EQ(42, p.StartTime) << t;
    }
}

}  // namespace
}  // namespace tw::testing
