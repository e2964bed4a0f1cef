/*
 * Stores a duration as a signed count of ticks and converts it to and from seconds and to
 * milliseconds and days.
 */
#pragma once

#include <cstdint>

namespace tw {

// A length of time in ticks of 100 ns.
struct TimeSpan {
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;

    int64_t Ticks = 0;

    static constexpr TimeSpan FromTicks(int64_t ticks) { return {ticks}; }
    static TimeSpan FromSeconds(double seconds) {
        // The cast cuts towards zero, so a part of a tick is dropped: 0.00000019 s is 1.9 ticks
        // and becomes 1.
        return {static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond))};
    }
    double TotalSeconds() const {
        return static_cast<double>(Ticks) / static_cast<double>(kTicksPerSecond);
    }
    double TotalMilliseconds() const {
        return static_cast<double>(Ticks) / static_cast<double>(kTicksPerMillisecond);
    }
    double TotalDays() const {
        return static_cast<double>(Ticks) / static_cast<double>(kTicksPerDay);
    }

    constexpr TimeSpan operator+(TimeSpan o) const { return {Ticks + o.Ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {Ticks - o.Ticks}; }
    // Orders spans by their tick count; the defaulted operator also brings == with it.
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

}  // namespace tw
