/*
 * Checks how a reply of four text fields becomes a typed configuration, with a default
 * configuration supplying the value of each empty field. A row of the table holds the reply, the
 * default and the expected outcome; Make turns the last two into configurations, and the test
 * compares the converted fields and the logged line. A row without an outcome expects an exception
 * instead. The integer conversion is also called directly, without a reply.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdsRegistration.h"
#include "game/ads/PelmoraData.h"
#include "game/ads/RemoteConfigDefault.h"
#include "game/ads/RemoteConfigPelmoraBase.h"

namespace Game::Tidewend {
namespace {

// The rows fill this by position, so the order of the fields is part of every row: two flags and
// three floats swap without a compile error.
struct Values {
    bool antiAddiction;
    float feed;
    bool autoShow;
    float interval;
    float autoProbability;
};

// Builds both the default handed to the conversion and the expected outcome, so one notation
// serves both sides of a row.
RemoteConfigDefault Make(const Values& v) {
    RemoteConfigDefault d;
    d.mIsAntiAddiction = v.antiAddiction;
    d.mShowFeedProbability = v.feed;
    d.mIsAutoShowIAd = v.autoShow;
    d.mAutoShowIAdInterval = v.interval;
    d.mAutoShowIAdProbability = v.autoProbability;
    return d;
}

// The four texts in data stand, in order, for the anti-addiction answer, the feed percentage, the
// auto-show minutes and the auto-show percentage.
struct FromCase {
    const char* name;
    PelmoraDataInside data;
    Values defaut;
    std::optional<Values> result;  // none: the conversion fails
};

class RemoteConfigFromTest : public ::testing::TestWithParam<FromCase> {
  protected:
    void SetUp() override { RegisterAdsTypes(); }
    // The test framework creates a new fixture for each row, so the entry count below concerns
    // that row's conversion alone.
    tw::LogCapture log;
};

TEST_P(RemoteConfigFromTest, FillsEachValueInOrderFromTheReplyOrTheDefault) {
    const FromCase& c = GetParam();
    PelmoraData reply;
    reply.data = c.data;
    RemoteConfigDefault defaut = Make(c.defaut);
    RemoteConfigPelmoraBase config;

    // FractionalMinutesFail has two good fields before the bad one, which shows that a late
    // failure logs nothing either.
    if (!c.result) {
        EXPECT_THROW(config.From(reply, defaut), std::invalid_argument);
        EXPECT_TRUE(log.Entries().empty());  // no info line for a failed reply
        return;
    }
    config.From(reply, defaut);
    RemoteConfigDefault expected = Make(*c.result);
    EXPECT_EQ(expected.mIsAntiAddiction, config.mIsAntiAddiction);
    EXPECT_FLOAT_EQ(expected.mShowFeedProbability, config.mShowFeedProbability);
    EXPECT_EQ(expected.mIsAutoShowIAd, config.mIsAutoShowIAd);
    EXPECT_FLOAT_EQ(expected.mAutoShowIAdInterval, config.mAutoShowIAdInterval);
    EXPECT_FLOAT_EQ(expected.mAutoShowIAdProbability, config.mAutoShowIAdProbability);
    // Exactly one line is expected, and its text must match the configuration after the
    // conversion, so it has to be written once the last field is set.
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_EQ(tw::LogLevel::Info, log.Entries()[0].level);
    EXPECT_EQ(config.ToString(), log.Entries()[0].text);
}

// Auto-show is off here, so a row that ends with it on proves that the reply's percentage switched
// it.
constexpr Values kCode{true, 0.0f, false, 180.0f, 0.0f};
// No number here is zero, so a default that is kept can be told from a field left at zero.
constexpr Values kRich{true, 0.4f, true, 300.0f, 0.7f};

// In AllFourGiven "25" becomes 25 / 100 = 0.25, "3" minutes become 180 seconds, and "50" becomes
// 0.5, which is above zero and therefore turns auto-show on although kCode has it off.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigFromTest,
    ::testing::Values(
        FromCase{
            "AllFourGiven", {"yes", "25", "3", "50"}, kCode, Values{true, 0.25f, true, 180, 0.5f}},
        FromCase{"ZeroProbabilitySwitchesAutoOff",
                 {"", "", "", "0"},
                 kRich,
                 Values{true, 0.4f, false, 300, 0.0f}},
        FromCase{
            "YesIsCaseSensitive", {"Yes", "", "", ""}, kRich, Values{false, 0.4f, true, 300, 0.7f}},
        FromCase{
            "AnyOtherTextIsNo", {"no", "", "", ""}, kRich, Values{false, 0.4f, true, 300, 0.7f}},
        FromCase{"EmptyKeepsEveryDefault", {"", "", "", ""}, kRich, kRich},
        // The default's flag is not read: its probability alone decides.
        FromCase{"EmptyProbabilityTakesTheDefaultsAndItsSign",
                 {"", "", "", ""},
                 Values{false, 0.0f, false, 60, 0.3f},
                 Values{false, 0.0f, true, 60, 0.3f}},
        FromCase{"FlagOnWithZeroDefaultProbabilityTurnsOff",
                 {"", "", "", ""},
                 Values{true, 0.0f, true, 60, 0.0f},
                 Values{true, 0.0f, false, 60, 0.0f}},
        FromCase{"DecimalPercent",
                 {"", "12.5", "", "1e2"},
                 kCode,
                 Values{true, 0.125f, true, 180, 1.0f}},
        FromCase{"MinutesTimesSixtyNeverWrap",
                 {"", "", "40000000", ""},
                 kCode,
                 Values{true, 0.0f, false, 2.4e9f, 0.0f}},
        FromCase{"LargestMinutes",
                 {"", "", "2147483647", ""},
                 kCode,
                 Values{true, 0.0f, false, 128849018820.0f, 0.0f}},
        FromCase{"FractionalMinutesFail", {"yes", "25", "2.5", "50"}, kCode, std::nullopt},
        FromCase{"MinutesBeyondAWholeNumberFail", {"", "", "99999999999", ""}, kCode, std::nullopt},
        FromCase{"LettersFail", {"", "abc", "", ""}, kCode, std::nullopt},
        FromCase{"NanFails", {"", "", "", "nan"}, kCode, std::nullopt},
        FromCase{"InfinityFails", {"", "inf", "", ""}, kCode, std::nullopt},
        FromCase{"TooLargeForAFloatFails", {"", "1e300", "", ""}, kCode, std::nullopt},
        FromCase{"SpacesAroundFail", {"", " 25", "", ""}, kCode, std::nullopt},
        FromCase{"ACommaIsNoDecimalPoint", {"", "12,5", "", ""}, kCode, std::nullopt},
        FromCase{"TrailingTextFails", {"", "", "3min", ""}, kCode, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty text gives the fallback 7. A sign is accepted, but "1.0" is refused although its value is
// whole, and 2147483648 is one more than a 32-bit int holds.
TEST(RemoteConfigConversionTest, GetIntReadsAWholeNumberAndNothingElse) {
    EXPECT_EQ(7, RemoteConfigPelmoraBase::GetInt("", 7));
    EXPECT_EQ(-12, RemoteConfigPelmoraBase::GetInt("-12", 7));
    EXPECT_THROW(RemoteConfigPelmoraBase::GetInt("1.0", 7), std::invalid_argument);
    EXPECT_THROW(RemoteConfigPelmoraBase::GetInt("2147483648", 7), std::invalid_argument);
}

}  // namespace
}  // namespace Game::Tidewend
