#include "engine/datetime/local_time_zone.h"

#include <ctime>

namespace engine {

std::int64_t LocalTimeZone::OffsetAtUtc(std::int64_t unixSeconds) {
    // Re-read TZ so a zone changed at run time (tests, a device moving) is honoured.
    tzset();
    std::time_t instant = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&instant, &local)) return 0;
    return static_cast<std::int64_t>(timegm(&local)) - unixSeconds;
}

std::int64_t LocalTimeZone::OffsetAtLocal(std::int64_t localSeconds) {
    tzset();
    std::time_t wall = static_cast<std::time_t>(localSeconds);
    std::tm fields{};
    if (!gmtime_r(&wall, &fields)) return 0;
    fields.tm_isdst = -1;
    std::time_t instant = std::mktime(&fields);
    // mktime's failure value is also a real instant; the offset at the same number of seconds
    // read as UTC is within hours of the answer and serves either way.
    if (instant == static_cast<std::time_t>(-1)) return OffsetAtUtc(localSeconds);
    return localSeconds - static_cast<std::int64_t>(instant);
}

}  // namespace engine
