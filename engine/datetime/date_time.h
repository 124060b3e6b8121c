#pragma once
// A calendar date-time in 100 ns ticks since 0001-01-01 00:00:00, with the platform's kinds,
// 64-bit serialized form and arithmetic.
#include <compare>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/datetime/time_span.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
  public:
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;
    // 1970-01-01 00:00:00
    static constexpr std::int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;

    // 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;

    // Empty when the ticks lie outside 0 .. kMaxTicks.
    static std::optional<DateTime> FromTicks(std::int64_t ticks,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    // Empty unless every field is in range for that calendar day (leap years included).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(kMaxTicks, DateTimeKind::Unspecified); }

    // The device clock. The provider's answer is read as its kind says (an unspecified one
    // as local wall-clock time); without a provider the system clock is used.
    using NowProvider = std::function<DateTime()>;
    static void SetNowProvider(NowProvider provider);
    static DateTime Now();     // local kind
    static DateTime UtcNow();  // UTC kind

    // "yyyy-MM-dd HH:mm:ss" (a 'T' also serves as the separator), optionally with a fraction
    // of up to seven digits; surrounding blanks are ignored. The result has unspecified kind.
    // Anything else is empty, with the reason in *error when given.
    static std::optional<DateTime> Parse(std::string_view text, std::string* error = nullptr);

    // The platform's 64-bit form: kind in the top two bits, ticks below; a local time is
    // stored as the UTC ticks of the same moment with the top bit set. Empty when the
    // ticks of the value are out of range.
    std::int64_t ToBinary() const;
    static std::optional<DateTime> FromBinary(std::int64_t data);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 = Sunday
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
    }
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

    // An unspecified time counts as UTC for ToLocalTime and as local for ToUniversalTime.
    // Results beyond the range are clamped to its ends, as the platform does.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // Fractional amounts are rounded to the nearest whole millisecond. A result beyond the
    // range is logged and clamped to the range's end.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    // "yyyy-MM-dd HH:mm:ss", with ".fffffff" when there is a fraction; Parse reads it back.
    std::string ToString() const;

    // Comparisons look at the ticks only, whatever the kinds, as the platform's do.
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Add(-b); }

  private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    DateTime AddScaled(double value, double millisecondsPerUnit, const char* unit) const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& out, DateTime time);

}  // namespace engine
