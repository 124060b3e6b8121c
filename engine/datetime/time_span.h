#pragma once
// A signed duration in 100 ns ticks, with the platform's component and text forms.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {

class TimeSpan {
  public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Saturates (and logs) when the total does not fit in 64-bit ticks.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // These round to the nearest whole millisecond, as the platform's factories do; a value
    // that is not finite or does not fit is logged and saturates.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Whole components, truncated towards zero; negative for a negative span.
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const {
        return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
    }
    double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

    // The same days, hours, minutes and seconds with the fraction of a second dropped.
    constexpr TimeSpan TruncatedToSeconds() const {
        return TimeSpan(ticks_ / kTicksPerSecond * kTicksPerSecond);
    }
    TimeSpan Duration() const;

    // "[-][d.]hh:mm:ss[.fffffff]": days only from one day up, the seven-digit fraction only
    // when there is one.
    std::string ToString() const;

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    // Sums saturate (and log) rather than wrap.
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a);

  private:
    std::int64_t ticks_ = 0;
};

std::ostream& operator<<(std::ostream& out, TimeSpan span);

}  // namespace engine
