/*
 * Reads the steady clock for elapsed time and converts the system clock to local civil ticks of
 * 100 ns.
 */
#include "engine/core/SystemTimeSource.h"

#include <chrono>
#include <ctime>

#include "engine/core/DateTime.h"

namespace tw {

int64_t SystemTimeSource::RealNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemTimeSource::LocalWallTicks() {
    using namespace std::chrono;
    auto now = system_clock::now();
    int64_t sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1'000'000'000);
    int64_t subTicks = (sinceEpoch % 1'000'000'000) / 100;
    std::tm local{};
    localtime_r(&seconds, &local);
    int64_t days = DateTime::DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second (tm_sec 60) counts as 59 so that the time stays within its minute; 01:02:03
    // adds 3600 + 120 + 3 = 3723 seconds to the days.
    int64_t secs = days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 +
                   (local.tm_sec > 59 ? 59 : local.tm_sec);
    return secs * TimeSpan::kTicksPerSecond + subTicks;
}

}  // namespace tw
