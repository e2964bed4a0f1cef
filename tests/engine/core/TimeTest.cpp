/*
 * Steps frames by hand and checks what the engine's clocks report after each one, then checks
 * calendar arithmetic and date parsing on plain values. The fixture cases advance a manual source
 * through Step and compare game time, which follows the scale and the cap, with real time, which
 * does not. One case builds its own Application with a fixed frame delta instead. The settings on
 * Time are static and act on the frames stepped after them, so the order of setter, Step and
 * expectation matters.
 */
#include "tests/engine/core/EngineFixture.h"

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"

namespace tw::testing {
namespace {

class TimeTest : public EngineTest {};

TEST_F(TimeTest, RealTimeGoesOnAtTimeScaleZeroWhileGameTimeStandsStill) {
    Step(1.0);
    EXPECT_EQ(1.0f, Time::GameTime());
    Time::SetTimeScale(0.0f);
    // At scale 0 this frame adds 0.5 * 0 = 0 to game time, while real time goes from 1.0 to 1.5.
    Step(0.5);
    EXPECT_EQ(1.0f, Time::GameTime());
    EXPECT_EQ(0.0f, Time::DeltaTime());
    EXPECT_EQ(1.5f, Time::RealtimeSinceStartup());
    EXPECT_EQ(0.5f, Time::UnscaledDeltaTime());
    EXPECT_EQ(2, Time::FrameCount());

    Time::SetTimeScale(2.0f);
    // Game time gains 0.25 * 2 = 0.5 and goes from 1.0 to 1.5.
    Step(0.25);
    EXPECT_EQ(1.5f, Time::GameTime());
    EXPECT_EQ(0.5f, Time::DeltaTime());

    // A refused value leaves the scale of 2 in force.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(2.0f, Time::TimeScale());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Time scale must be 0 or more, not -1"));
}

// Reads the clocks in its update after moving the source on.
class Reader : public Behaviour {
  public:
    std::shared_ptr<ManualTimeSource> clock;
    std::vector<double> seen;

  protected:
    void Update() override {
        seen.push_back(Time::RealtimeAsDouble());
        seen.push_back(Time::GameTimeAsDouble());
        seen.push_back(static_cast<double>(DateTime::Now().Ticks()));
        // Had the clocks been read live, the second reader would see values 3 s later than the
        // first.
        clock->Advance(3.0);
    }
};

TEST_F(TimeTest, EveryClockIsReadOnceAFrame) {
    clock->SetWallClock(DateTime(2024, 5, 6, 7, 8, 9));
    auto* a = GameObject::Create("A")->AddComponent<Reader>();
    auto* b = GameObject::Create("B")->AddComponent<Reader>();
    a->clock = b->clock = clock;
    Step(0.25);
    EXPECT_EQ(a->seen, b->seen);
    EXPECT_EQ(0.25, a->seen[0]);
    // Now still gives the start of the frame, although the source has already moved 6 s past it.
    EXPECT_EQ(DateTime(2024, 5, 6, 7, 8, 9).AddSeconds(0.25), DateTime::Now());
    Step();  // the 6 s the readers added show up in the next frame
    EXPECT_EQ(6.25, Time::RealtimeAsDouble());
}

TEST(TimeFixedDeltaTest, AFixedFrameDeltaMovesEveryClockExactly) {
    AppOptions options;
    options.fixedDt = 0.1;
    Application app(options);
    for (int i = 0; i < 10; ++i)
        app.Frame();
    // Adding 0.1 ten times in double gives 0.9999999999999999, so this exact comparison fails for
    // a clock that merely sums its deltas.
    EXPECT_EQ(1.0, Time::GameTimeAsDouble());
    EXPECT_EQ(1.0f, Time::RealtimeSinceStartup());
    EXPECT_FLOAT_EQ(0.1f, Time::DeltaTime());
    EXPECT_EQ(10, Time::FrameCount());
    EXPECT_EQ(0.1, Time::FixedFrameDelta());
}

TEST_F(TimeTest, AMaximumDeltaCapsGameTimeButNotRealTime) {
    Time::SetMaximumDeltaTime(0.25f);
    Step(2.0);
    EXPECT_EQ(0.25f, Time::GameTime());
    EXPECT_EQ(2.0f, Time::RealtimeSinceStartup());
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Fixed delta time must be above 0, not 0"));
    EXPECT_FLOAT_EQ(0.02f, Time::FixedDeltaTime());
}

TEST(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(0, DateTime(1, 1, 1).Ticks());
    EXPECT_EQ(621355968000000000, DateTime(1970, 1, 1).Ticks());
    DateTime d(2024, 2, 29, 23, 59, 58, 250);
    EXPECT_EQ(2024, d.Year());
    EXPECT_EQ(2, d.Month());
    EXPECT_EQ(29, d.Day());
    EXPECT_EQ(23, d.Hour());
    EXPECT_EQ(59, d.Minute());
    EXPECT_EQ(58, d.Second());
    EXPECT_EQ(250, d.Millisecond());
    EXPECT_EQ(4, d.DayOfWeek());  // a Thursday
    EXPECT_EQ("2024/2/29 23:59:58", d.ToString());
    // 58.25 s + 1.75 s = 60 s, which carries through minute, hour and day, and from the leap day
    // into March.
    EXPECT_EQ(DateTime(2024, 3, 1, 0, 0, 0), d.AddSeconds(1.75));
    EXPECT_EQ(86400.0, (DateTime(2000, 3, 1) - DateTime(2000, 2, 29)).TotalSeconds());
    EXPECT_EQ(3, DateTime(2023, 12, 31).AddTicks(TimeSpan::kTicksPerDay * 3).Day());
}

TEST(DateTimeTest, ParsesTheUsualDateTexts) {
    struct Case {
        const char* text;
        bool ok;
        DateTime expected;
    };
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has
    // one.
    const Case cases[] = {
        {"1990/1/1 00:00:00", true, DateTime(1990, 1, 1)},
        {"2024-01-31 07:05:09", true, DateTime(2024, 1, 31, 7, 5, 9)},
        {"2024-01-31T07:05:09.5", true, DateTime(2024, 1, 31, 7, 5, 9, 500)},
        {" 2024/1/31 7:05 ", true, DateTime(2024, 1, 31, 7, 5, 0)},
        {"2024/12/31", true, DateTime(2024, 12, 31)},
        {"2000/2/29", true, DateTime(2000, 2, 29)},
        {"1900/2/29", false, {}},
        {"2024/13/1", false, {}},
        {"2024/1/32", false, {}},
        {"2024/1/1 24:00:00", false, {}},
        {"2024/1/1 10:60", false, {}},
        {"2024-1/1", false, {}},
        {"2024/1/1 10", false, {}},
        {"2024/1/1 10:00:00 extra", false, {}},
        {"yesterday", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        DateTime d(12345);
        EXPECT_EQ(c.ok, DateTime::TryParse(c.text, d)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.expected, d) << c.text;
        }
    }
    // A tick is 100 ns, so seven fraction digits are whole ticks: .1234567 s is 1234567 of them.
    EXPECT_EQ(DateTime(2024, 1, 31, 7, 5, 9).Ticks() + 1234567,
              DateTime::Parse("2024-01-31T07:05:09.1234567").Ticks());
    LogCapture log;
    EXPECT_EQ(DateTime(), DateTime::Parse("soon"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unreadable date text \"soon\""));
    EXPECT_EQ(DateTime(), DateTime(2023, 2, 29));
    // One error comes from Parse and one from the constructor given a day that 2023 lacks.
    EXPECT_EQ(2, log.Count(LogLevel::Error));
}

}  // namespace
}  // namespace tw::testing
