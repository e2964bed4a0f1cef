/*
 * Converts between civil dates and a single tick count from 0001-01-01. DaysFromCivil turns a date
 * into a day number and Split reverses it, both working with years that start in March; the time
 * of day comes from the ticks by division and remainder. The constructor and TryParse check the
 * fields with ValidFields first, because DaysFromCivil itself checks nothing. Parsing moves one
 * position through the trimmed text and writes its result only on success.
 */
#include "engine/core/DateTime.h"

#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tw {

namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysTo1970 = 719162;

// Reads 1..maxDigits decimal digits.
bool ReadNumber(std::string_view s, size_t& pos, int maxDigits, int& out) {
    // Digits beyond maxDigits are left for the caller to deal with. The limits of 4 and 2 used
    // here also keep the int from overflowing.
    int digits = 0;
    int value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < maxDigits) {
        value = value * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0)
        return false;
    out = value;
    return true;
}

bool Accept(std::string_view s, size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second, int ms) {
    // Seconds end at 59, so a leap second written as 60 is refused.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60 && ms >= 0 && ms < 1000;
}
}  // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    // Counts from 1 March so that the leap day ends the year.
    int64_t y = year - (month <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years, where plain division would
    // round toward zero.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t mp = (month + 9) % 12;
    // The first term is the number of days before month mp, with March as 0: April gives (153 + 2)
    // / 5 = 31 and May (306 + 2) / 5 = 61.
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. The two offsets move day 0 from 0000-03-01 to
    // 0001-01-01, which is 306 days later: for that date doe is 306, and 306 - 719468 + 719162 =
    // 0.
    return era * 146097 + doe - 719468 + kDaysTo1970;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    if (!ValidFields(year, month, day, hour, minute, second, millisecond)) {
        Log::Error(
            Format("Invalid date {0}-{1}-{2} {3}:{4}:{5}", year, month, day, hour, minute, second));
        return;
    }
    int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    mTicks = seconds * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
}

void DateTime::Split(int& year, int& month, int& day) const {
    int64_t z = mTicks / TimeSpan::kTicksPerDay - kDaysTo1970 + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year of the era. The last term
    // matters on an era's final day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000
    // would give 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Reverses the month formula of DaysFromCivil: doy 306 gives 1532 / 153 = 10, which is
    // January, and the day becomes 306 - 306 + 1 = 1.
    int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so their civil year is one higher.
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

int DateTime::Year() const {
    int y, m, d;
    Split(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Split(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Split(y, m, d);
    return d;
}
int DateTime::Hour() const {
    return static_cast<int>(mTicks / (3600 * TimeSpan::kTicksPerSecond) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(mTicks / (60 * TimeSpan::kTicksPerSecond) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(mTicks / TimeSpan::kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(mTicks / TimeSpan::kTicksPerMillisecond % 1000);
}
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((mTicks / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::Now() {
    return Time::LocalNow();
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    std::string_view s = Trim(text);
    size_t pos = 0;
    int year, month, day, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (!ReadNumber(s, pos, 4, year))
        return false;
    // The separator found here must also stand between month and day, so "2024/1-31" is refused.
    char sep = pos < s.size() ? s[pos] : '\0';
    if (sep != '/' && sep != '-')
        return false;
    ++pos;
    if (!ReadNumber(s, pos, 2, month) || !Accept(s, pos, sep) || !ReadNumber(s, pos, 2, day)) {
        return false;
    }
    if (pos < s.size()) {
        if (s[pos] != ' ' && s[pos] != 'T')
            return false;
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == 'T'))
            ++pos;
        if (!ReadNumber(s, pos, 2, hour) || !Accept(s, pos, ':') ||
            !ReadNumber(s, pos, 2, minute)) {
            return false;
        }
        if (Accept(s, pos, ':')) {
            if (!ReadNumber(s, pos, 2, second))
                return false;
            if (Accept(s, pos, '.')) {
                int digits = 0;
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < 7) {
                    fraction = fraction * 10 + (s[pos] - '0');
                    ++pos;
                    ++digits;
                }
                if (digits == 0)
                    return false;
                // Pads to seven digits, the size of a tick: ".5" becomes 5000000 ticks, half a
                // second.
                for (; digits < 7; ++digits)
                    fraction *= 10;
            }
        }
        // An eighth fraction digit or other trailing text is still unread at this point and makes
        // the whole text invalid.
        if (pos != s.size())
            return false;
    }
    if (!ValidFields(year, month, day, hour, minute, second, 0))
        return false;
    int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    out = DateTime(seconds * TimeSpan::kTicksPerSecond + fraction);
    return true;
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime d;
    if (!TryParse(text, d)) {
        Log::Error(Format("Unreadable date text \"{0}\"", text));
        return DateTime();
    }
    return d;
}

std::string DateTime::ToString() const {
    int y, m, d;
    Split(y, m, d);
    char buf[48];
    // The fraction of a second is dropped, so parsing this text again gives the start of that
    // second.
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

}  // namespace tw
