/*
 * Pins down TimeSpan, a signed 64-bit count of ticks with 10,000 ticks to the millisecond. Spans
 * are built from raw ticks, from parts or from floating-point factories, then compared by
 * component, text, total or tick count. The extremes of the range get their own rows, and the
 * overflow test also reads the log, since a result that doesn't fit is replaced and reported
 * rather than thrown.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/datetime/time_span.h"

namespace engine {
namespace {

constexpr std::int64_t kMs = TimeSpan::kTicksPerMillisecond;
constexpr std::int64_t kSecond = TimeSpan::kTicksPerSecond;

struct SpanCase {
    std::int64_t ticks;
    int days, hours, minutes, seconds, milliseconds;
    const char* text;
};

TEST(TimeSpan, ComponentsAndText) {
    // Components of a negative span are all negative or zero, while the text carries a single
    // leading sign. Days and the seven-digit fraction appear only when they aren't zero. The
    // INT64_MIN row can't be formatted by negating first, as its magnitude is one tick more than
    // INT64_MAX: hence the final 808 against 807.
    const SpanCase cases[] = {
        {0, 0, 0, 0, 0, 0, "00:00:00"},
        {kSecond, 0, 0, 0, 1, 0, "00:00:01"},
        {TimeSpan(0, 23, 59, 59).Ticks(), 0, 23, 59, 59, 0, "23:59:59"},
        {TimeSpan(1, 0, 0, 0).Ticks(), 1, 0, 0, 0, 0, "1.00:00:00"},
        {TimeSpan(1, 2, 3, 4).Ticks(), 1, 2, 3, 4, 0, "1.02:03:04"},
        {TimeSpan(35, 0, 0, 0).Ticks(), 35, 0, 0, 0, 0, "35.00:00:00"},
        {1500 * kMs, 0, 0, 0, 1, 500, "00:00:01.5000000"},
        {1, 0, 0, 0, 0, 0, "00:00:00.0000001"},
        {-TimeSpan(1, 2, 3, 4).Ticks(), -1, -2, -3, -4, 0, "-1.02:03:04"},
        {INT64_MAX, 10675199, 2, 48, 5, 477, "10675199.02:48:05.4775807"},
        {INT64_MIN, -10675199, -2, -48, -5, -477, "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        TimeSpan span(c.ticks);
        EXPECT_EQ(span.Days(), c.days) << c.text;
        EXPECT_EQ(span.Hours(), c.hours) << c.text;
        EXPECT_EQ(span.Minutes(), c.minutes) << c.text;
        EXPECT_EQ(span.Seconds(), c.seconds) << c.text;
        EXPECT_EQ(span.Milliseconds(), c.milliseconds) << c.text;
        EXPECT_EQ(span.ToString(), c.text);
    }
}

TEST(TimeSpan, TruncatingDropsOnlyTheFraction) {
    // 9,999 ticks are one short of a millisecond, so this span is one tick short of a day.
    // Rounding instead of truncating would print 1.00:00:00.
    TimeSpan almostADay = TimeSpan(0, 23, 59, 59, 999) + TimeSpan(9'999);
    EXPECT_EQ(almostADay.TruncatedToSeconds(), TimeSpan(0, 23, 59, 59));
    EXPECT_EQ(almostADay.TruncatedToSeconds().ToString(), "23:59:59");
    EXPECT_EQ(TimeSpan(2, 3, 4, 5, 600).TruncatedToSeconds().ToString(), "2.03:04:05");
    EXPECT_EQ(TimeSpan(-1500 * kMs).TruncatedToSeconds(), TimeSpan(-kSecond));  // towards zero
}

TEST(TimeSpan, Totals) {
    TimeSpan span(0, 1, 30, 0, 500);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 5400.5);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 90.0 + 0.5 / 60);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 1.5 + 0.5 / 3600);
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0, 0).TotalDays(), 36.0);
    EXPECT_DOUBLE_EQ(TimeSpan(3).TotalMilliseconds(), 0.0003);
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
}

TEST(TimeSpan, FactoriesRoundToTheMillisecond) {
    // Halves go away from zero: 1234.5 ms becomes 1235, -0.5 ms becomes -1 and, below, 2.5 ms
    // becomes 3, where rounding half to even would give 2.
    EXPECT_EQ(TimeSpan::FromSeconds(1.2345), TimeSpan(1235 * kMs));
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005), TimeSpan(-kMs));
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004), TimeSpan());
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(0, 1, 30, 0));
    EXPECT_EQ(TimeSpan::FromMinutes(0.5), TimeSpan(30 * kSecond));
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5), TimeSpan(3 * kMs));
}

TEST(TimeSpan, OverflowSaturatesAndIsLogged) {
    LogCapture log;
    EXPECT_EQ(TimeSpan(INT64_MAX) + TimeSpan(1), TimeSpan(INT64_MAX));
    EXPECT_EQ(TimeSpan(INT64_MIN) - TimeSpan(1), TimeSpan(INT64_MIN));
    // INT64_MIN has no positive counterpart in 64 bits, so negating it lands on INT64_MAX, one
    // tick short.
    EXPECT_EQ(-TimeSpan(INT64_MIN), TimeSpan(INT64_MAX));
    EXPECT_EQ(TimeSpan(INT_MAX, 0, 0, 0), TimeSpan(INT64_MAX));
    EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan(INT64_MAX));
    EXPECT_EQ(TimeSpan::FromDays(-INFINITY), TimeSpan(INT64_MIN));
    // One line for each of the six expressions above, so an operation that logged twice or not at
    // all would show up here.
    EXPECT_EQ(log.lines().size(), 6u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not fit in a duration"));
    log.Clear();
    // NaN has no nearer end to saturate to, so it becomes a zero span with a message of its own.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a number"));
}

}  // namespace
}  // namespace engine
