#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace tw {

// A local civil date and time in ticks of 100 ns since 0001-01-01 00:00:00 (proleptic
// Gregorian calendar, no time zone: it is whatever the local clock read).
class DateTime {
  public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 end

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : mTicks(ticks) {}
    // Fields out of range give 0001-01-01 and an error.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    // The local wall clock of the current frame (constant within a frame).
    static DateTime Now();

    // Reads "2024/1/31 7:05:09", "2024-01-31 07:05:09", "2024-01-31T07:05:09.1234567",
    // "2024/1/31" and "2024/1/31 7:05". False for anything else or an invalid date.
    static bool TryParse(std::string_view text, DateTime& out);
    // As TryParse; an unreadable text logs an error and gives 0001-01-01.
    static DateTime Parse(std::string_view text);

    int64_t Ticks() const { return mTicks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday.
    int DayOfWeek() const;
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    DateTime AddTicks(int64_t ticks) const { return DateTime(mTicks + ticks); }
    DateTime AddSeconds(double seconds) const {
        return AddTicks(TimeSpan::FromSeconds(seconds).Ticks);
    }
    DateTime operator+(TimeSpan span) const { return DateTime(mTicks + span.Ticks); }
    DateTime operator-(TimeSpan span) const { return DateTime(mTicks - span.Ticks); }
    TimeSpan operator-(DateTime other) const { return {mTicks - other.mTicks}; }
    auto operator<=>(const DateTime&) const = default;

    // "2024/1/31 7:05:09".
    std::string ToString() const;

    // Days since 0001-01-01 of a valid date.
    static int64_t DaysFromCivil(int year, int month, int day);

  private:
    void Split(int& year, int& month, int& day) const;

    int64_t mTicks = 0;
};

}  // namespace tw
