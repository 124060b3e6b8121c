/*
 * Builds, combines and prints signed durations held as one 64-bit count of 100 ns ticks. The
 * double-based factories go through Interval, which rounds to whole milliseconds, while the
 * component constructor sums exact integers. Results out of range, there and in the arithmetic
 * operators, go through Saturated, which logs and returns the extreme on that side instead of
 * wrapping.
 */
#include "engine/datetime/time_span.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinTicks = std::numeric_limits<std::int64_t>::min();

TimeSpan Saturated(bool positive, const std::string& what) {
    Log::Error(what + " does not fit in a duration; using the " +
               (positive ? "largest" : "smallest") + " one");
    return TimeSpan(positive ? kMaxTicks : kMinTicks);
}

std::string Describe(double value, const char* unit) {
    return "a duration of " + std::to_string(value) + " " + unit;
}

// The platform's rule: scale to milliseconds, round half away from zero, then to ticks.
TimeSpan Interval(double value, double millisecondsPerUnit, const char* unit) {
    if (std::isnan(value)) {
        Log::Error(Describe(value, unit) + " is not a number; using zero");
        return TimeSpan();
    }
    // The limit is 922,337,203,685,477 ms, small enough for a double to hold exactly, so the cast
    // and the tick multiplication below cannot overflow once the check passes.
    constexpr double kLimit = static_cast<double>(kMaxTicks / TimeSpan::kTicksPerMillisecond);
    // Adding half with the value's sign lets the truncating cast round away from zero: 2.5 ms
    // becomes 3.0, then 3 ms or 30,000 ticks; -2.5 ms gives -3 ms.
    double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // An infinite value fails this test too and saturates by its sign.
    if (!(milliseconds < kLimit && milliseconds > -kLimit))
        return Saturated(value > 0, Describe(value, unit));
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TimeSpan::kTicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Whole seconds of any int inputs fit comfortably in 64 bits; only the tick scale can overflow.
    std::int64_t totalMilliseconds =
        ((static_cast<std::int64_t>(days) * 24 + hours) * 60 + minutes) * 60'000 +
        static_cast<std::int64_t>(seconds) * 1000 + milliseconds;
    constexpr std::int64_t kLimit = kMaxTicks / kTicksPerMillisecond;
    if (totalMilliseconds > kLimit || totalMilliseconds < -kLimit) {
        ticks_ = Saturated(totalMilliseconds > 0, "a duration of " + std::to_string(days) +
                                                      " days, " + std::to_string(hours) + " hours")
                     .ticks_;
        return;
    }
    ticks_ = totalMilliseconds * kTicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double days) {
    return Interval(days, 86'400'000.0, "days");
}
TimeSpan TimeSpan::FromHours(double hours) {
    return Interval(hours, 3'600'000.0, "hours");
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Interval(minutes, 60'000.0, "minutes");
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Interval(seconds, 1000.0, "seconds");
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Interval(milliseconds, 1.0, "milliseconds");
}

TimeSpan TimeSpan::Duration() const {
    // Negating the smallest count would overflow, so it maps to the largest, one tick short of the
    // true magnitude.
    if (ticks_ == kMinTicks) return TimeSpan(kMaxTicks);
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so the smallest span prints without overflow.
    std::uint64_t magnitude =
        ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    // For -937,845,000,000 ticks this gives 1 day, 26 % 24 = 2 hours, 3 minutes, 4 seconds and a
    // fraction of 5,000,000, printed as "-1.02:03:04.5000000".
    std::uint64_t days = magnitude / kTicksPerDay;
    unsigned hours = static_cast<unsigned>(magnitude / kTicksPerHour % 24);
    unsigned minutes = static_cast<unsigned>(magnitude / kTicksPerMinute % 60);
    unsigned seconds = static_cast<unsigned>(magnitude / kTicksPerSecond % 60);
    unsigned fraction = static_cast<unsigned>(magnitude % kTicksPerSecond);

    std::string out = ticks_ < 0 ? "-" : "";
    if (days > 0) out += std::to_string(days) + ".";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", hours, minutes, seconds);
    out += buffer;
    if (fraction > 0) {
        std::snprintf(buffer, sizeof buffer, ".%07u", fraction);
        out += buffer;
    }
    return out;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t sum;
    // A sum overflows only when both operands share a sign, so b's sign tells which end was
    // passed.
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum))
        return Saturated(b.ticks_ > 0, "the sum of " + a.ToString() + " and " + b.ToString());
    return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t difference;
    // A difference passes the top only by subtracting a negative b, and the bottom only by
    // subtracting a positive one.
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference))
        return Saturated(b.ticks_ < 0, a.ToString() + " minus " + b.ToString());
    return TimeSpan(difference);
}

TimeSpan operator-(TimeSpan a) {
    // Going through the checked subtraction makes the negated smallest span log and become the
    // largest.
    return TimeSpan() - a;
}

std::ostream& operator<<(std::ostream& out, TimeSpan span) {
    return out << span.ToString();
}

}  // namespace engine
