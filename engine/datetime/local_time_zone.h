#pragma once
// The process's time zone (TZ, else the system's), as offsets from UTC in whole seconds.
#include <cstdint>

namespace engine {

class LocalTimeZone {
  public:
    // Offset of local time from UTC at an instant, given as seconds since 1970-01-01 UTC.
    static std::int64_t OffsetAtUtc(std::int64_t unixSeconds);
    // Offset in force at a local wall-clock time, given as seconds since 1970-01-01 local.
    // A time skipped or repeated by a daylight-saving change gets the C library's choice.
    static std::int64_t OffsetAtLocal(std::int64_t localSeconds);
};

}  // namespace engine
