/*
 * Exercises DateTime, a tick count from 0001-01-01 with a kind (unspecified, UTC or local),
 * through calendar fields, its 64-bit binary form, zone conversion, arithmetic and text. Creating
 * one from fields, ticks, binary or text yields an empty optional on bad input, whereas arithmetic
 * clamps to the range and logs. Equality ignores the kind, so tests that care about it check Kind
 * separately. Zone tests change the process-wide TZ variable and the shared now provider, which
 * the fixture puts back afterwards.
 */
#include "engine/datetime/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::int64_t kSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;

// Bad parts record a test failure and yield the default DateTime, so the calling test carries on
// instead of reading an empty optional.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
            int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified) {
    auto time = DateTime::FromParts(year, month, day, hour, minute, second, millisecond, kind);
    EXPECT_TRUE(time) << year << "-" << month << "-" << day;
    return time.value_or(DateTime());
}

// Runs a test in a fixed zone, whatever the machine's; POSIX rules need no zone files.
class DateTimeZoneTest : public ::testing::Test {
  protected:
    // POSIX offsets count westwards, so CET-1 means UTC+1. Summer time runs from the last Sunday
    // of March to the last Sunday of October, when it ends at 03:00.
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
    // UTC-5 in winter, with summer time from the second Sunday of March to the first Sunday of
    // November.
    static constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";

    void SetUp() override {
        // The value is copied because a later setenv may invalidate the pointer getenv returned.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // Kept apart from saved_, which is empty both when TZ was unset and when it was set to an
        // empty string.
        hadZone_ = std::getenv("TZ") != nullptr;
        Zone(kCentralEurope);
    }
    void TearDown() override {
        if (hadZone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        // The provider is static, so one left in place would carry over into later tests; here it
        // is cleared even when a test stops at a failed ASSERT.
        DateTime::SetNowProvider(nullptr);
    }
    // Can be called again in the middle of a test to move the reader to another zone. Without
    // tzset the C library might go on using the previous rule.
    static void Zone(const char* rule) {
        setenv("TZ", rule, 1);
        tzset();
    }

    LogCapture log;

  private:
    std::string saved_;
    bool hadZone_ = false;
};

struct CalendarCase {
    int year, month, day, hour, minute, second, millisecond;
    std::int64_t ticks;
    // Weekdays count from Sunday as 0, so Saturday 2020-02-29 is 6. Days of the year count from 1,
    // so the same date is 31 + 29 = 60.
    int dayOfWeek, dayOfYear;
};

TEST(DateTimeCalendar, PartsAndTicksAgree) {
    // The 1970 row is 719,162 days of 864,000,000,000 ticks each. Every row is checked in both
    // directions, from parts to ticks and back.
    const CalendarCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 0, 621355968000000000, 4, 1},
        {2020, 2, 29, 23, 59, 59, 0, 637186175990000000, 6, 60},
        {2021, 3, 4, 5, 6, 7, 0, 637504311670000000, 4, 63},
        {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000, 5, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        DateTime time = At(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(time.Ticks(), c.ticks);
        auto back = DateTime::FromTicks(c.ticks);
        // Must stop the test here, as the lines below dereference the optional.
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Year(), c.year);
        EXPECT_EQ(back->Month(), c.month);
        EXPECT_EQ(back->Day(), c.day);
        EXPECT_EQ(back->Hour(), c.hour);
        EXPECT_EQ(back->Minute(), c.minute);
        EXPECT_EQ(back->Second(), c.second);
        EXPECT_EQ(back->Millisecond(), c.millisecond);
        EXPECT_EQ(back->DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(back->DayOfYear(), c.dayOfYear);
    }
}

TEST(DateTimeCalendar, LeapYears) {
    // Covers each branch of the Gregorian rule: 2020 divides by 4, 1900 and 2100 divide by 100 but
    // not by 400, and 2000 and 2400 divide by 400.
    const std::pair<int, bool> years[] = {{1, false},   {4, true},     {1900, false}, {2000, true},
                                          {2020, true}, {2021, false}, {2100, false}, {2400, true}};
    for (auto [year, leap] : years) {
        EXPECT_EQ(DateTime::IsLeapYear(year), leap) << year;
        EXPECT_EQ(DateTime::DaysInMonth(year, 2), leap ? 29 : 28) << year;
        EXPECT_EQ(DateTime::FromParts(year, 2, 29).has_value(), leap) << year;
    }
    // Adding a day walks over the end of February the right way in both kinds of year.
    EXPECT_EQ(At(2020, 2, 28).AddDays(1), At(2020, 2, 29));
    EXPECT_EQ(At(2021, 2, 28).AddDays(1), At(2021, 3, 1));
    EXPECT_EQ(At(2020, 12, 31, 23, 59, 59).AddSeconds(1), At(2021, 1, 1));
    EXPECT_EQ(At(2021, 1, 1) - At(2020, 1, 1), TimeSpan(366, 0, 0, 0));
}

TEST(DateTimeCalendar, OutOfRangeFieldsAndTicksAreRefused) {
    EXPECT_FALSE(DateTime::FromTicks(-1));
    EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1));
    // The upper bound is inclusive: kMaxTicks is accepted and one tick more is not.
    EXPECT_TRUE(DateTime::FromTicks(DateTime::kMaxTicks));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(2021, 13, 1));
    EXPECT_FALSE(DateTime::FromParts(2021, 4, 31));
    EXPECT_FALSE(DateTime::FromParts(2021, 4, 1, 24));
    EXPECT_FALSE(DateTime::FromParts(2021, 4, 1, 0, 60));
    // Second 60 is refused for every minute tried here, as are hour 24 and minute 60 above; none
    // of them rolls over into the next unit.
    EXPECT_FALSE(DateTime::FromParts(2021, 4, 1, 0, 0, 60));
}

TEST(DateTimeBinary, ZeroIsTheEarliestDateTime) {
    auto earliest = DateTime::FromBinary(0);
    ASSERT_TRUE(earliest);
    EXPECT_EQ(earliest->Ticks(), 0);
    EXPECT_EQ(earliest->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(earliest->ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime().ToBinary(), 0);
}

TEST(DateTimeBinary, UnspecifiedAndUtcKeepTicksAndKind) {
    DateTime plain = At(2021, 3, 4, 5, 6, 7);
    EXPECT_EQ(plain.ToBinary(), 637504311670000000);
    // SpecifyKind changes the label and leaves the ticks alone, so the binary value grows by
    // exactly 2^62.
    DateTime utc = plain.SpecifyKind(DateTimeKind::Utc);
    EXPECT_EQ(utc.ToBinary(), 5249190330097387904);  // kind 01 in the top bits
    for (DateTime time : {plain, utc, DateTime::MaxValue()}) {
        auto back = DateTime::FromBinary(time.ToBinary());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), time.Ticks());
        EXPECT_EQ(back->Kind(), time.Kind());
    }
}

TEST(DateTimeBinary, TicksBeyondTheRangeAreRefused) {
    EXPECT_FALSE(DateTime::FromBinary(DateTime::kMaxTicks + 1));
    // The 62 bits below the kind can hold more than kMaxTicks, so some bit patterns are no date at
    // all. The next line repeats this with the UTC bit set: the range check has to look at the
    // ticks without the kind.
    EXPECT_FALSE(DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFFF));
    EXPECT_FALSE(DateTime::FromBinary(0x4000'0000'0000'0000 | (DateTime::kMaxTicks + 1)));
}

TEST_F(DateTimeZoneTest, LocalIsStoredAsUtcTicksWithTheTopBitSet) {
    DateTime winter = At(2021, 1, 15, 12, 0, 0, 0, DateTimeKind::Local);  // UTC+1
    std::int64_t binary = winter.ToBinary();
    // The value is 637463052000000000, the ticks of 11:00 UTC, minus 2^63.
    EXPECT_EQ(binary, -8585908984854775808);  // 11:00 UTC; negative, as stored texts are
    EXPECT_EQ(std::to_string(binary).front(), '-');

    DateTime summer = At(2021, 7, 15, 12, 0, 0, 0, DateTimeKind::Local);  // UTC+2
    // The mask drops the two kind bits and leaves the UTC ticks: noon at UTC+2 is 10:00.
    EXPECT_EQ(static_cast<std::uint64_t>(summer.ToBinary()) & 0x3FFF'FFFF'FFFF'FFFF,
              static_cast<std::uint64_t>(At(2021, 7, 15, 10).Ticks()));

    // The last entry has 700 ms, so a conversion that went through whole seconds and dropped the
    // rest would fail.
    for (DateTime time : {winter, summer, At(2021, 3, 4, 10, 15, 30, 700, DateTimeKind::Local)}) {
        auto back = DateTime::FromBinary(time.ToBinary());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), time.Ticks()) << time;
        EXPECT_EQ(back->Kind(), DateTimeKind::Local);
    }
}

TEST_F(DateTimeZoneTest, LocalIsReadBackInTheZoneOfTheReader) {
    // Has to be taken before the zone changes, since ToBinary converts using the zone in force at
    // the time.
    std::int64_t binary = At(2021, 1, 15, 12, 0, 0, 0, DateTimeKind::Local).ToBinary();
    Zone(kUsEastern);  // UTC-5 in January
    auto back = DateTime::FromBinary(binary);
    ASSERT_TRUE(back);
    // Noon at UTC+1 is 11:00 UTC, which is 06:00 at UTC-5. The expected value is unspecified and
    // still compares equal, because only ticks count.
    EXPECT_EQ(*back, At(2021, 1, 15, 6));
    EXPECT_EQ(back->Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeZoneTest, LocalJustAfterTheEarliestMomentWrapsAndComesBack) {
    // Half past midnight on 0001-01-01 at UTC+1 is a moment before the tick range in UTC.
    Zone("XXX-1");
    // In UTC this is 30 minutes before tick 0, or -18,000,000,000 ticks, which the 62 tick bits
    // can only hold wrapped round. Reading it back has to undo the wrap instead of refusing the
    // value as out of range.
    DateTime early = At(1, 1, 1, 0, 30, 0, 0, DateTimeKind::Local);
    std::int64_t binary = early.ToBinary();
    EXPECT_LT(binary, 0);
    auto back = DateTime::FromBinary(binary);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, early);
}

TEST_F(DateTimeZoneTest, ConversionsFollowDaylightSaving) {
    DateTime winterUtc = At(2021, 1, 15, 11, 0, 0, 0, DateTimeKind::Utc);
    DateTime summerUtc = At(2021, 7, 15, 10, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(winterUtc.ToLocalTime(), At(2021, 1, 15, 12));
    EXPECT_EQ(summerUtc.ToLocalTime(), At(2021, 7, 15, 12));
    EXPECT_EQ(summerUtc.ToLocalTime().Kind(), DateTimeKind::Local);
    // Equal ticks alone wouldn't show that the result is UTC again, hence the separate check of
    // the kind below.
    EXPECT_EQ(summerUtc.ToLocalTime().ToUniversalTime(), summerUtc);
    EXPECT_EQ(summerUtc.ToLocalTime().ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Unspecified counts as local on the way to UTC.
    EXPECT_EQ(At(2021, 1, 15, 12).ToUniversalTime(), winterUtc);
    // Beyond the range both ways the result sits at the range's end.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Ticks(), 0);
    // An hour is added to the last representable moment, so the result stays at kMaxTicks instead
    // of overflowing.
    EXPECT_EQ(DateTime::MaxValue().SpecifyKind(DateTimeKind::Utc).ToLocalTime().Ticks(),
              DateTime::kMaxTicks);
}

TEST_F(DateTimeZoneTest, NowProviderSetsTheDeviceClock) {
    // The provider's result is unspecified and is taken as local time, so UtcNow is an hour
    // earlier at UTC+1.
    DateTime::SetNowProvider([] { return At(2021, 3, 4, 10, 0); });  // wall-clock time
    EXPECT_EQ(DateTime::Now(), At(2021, 3, 4, 10, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UtcNow(), At(2021, 3, 4, 9, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);

    // The same instant given as UTC: now it is Now that gets converted, and both results match
    // those above.
    DateTime::SetNowProvider([] { return At(2021, 3, 4, 9, 0, 0, 0, DateTimeKind::Utc); });
    EXPECT_EQ(DateTime::Now(), At(2021, 3, 4, 10, 0));
    EXPECT_EQ(DateTime::UtcNow(), At(2021, 3, 4, 9, 0));

    // A null provider brings back the system clock.
    DateTime::SetNowProvider(nullptr);
    auto system = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::int64_t systemTicks = DateTime::kUnixEpochTicks + std::int64_t{system} * kSecond;
    // The reference has whole seconds only and is read slightly earlier than UtcNow, so the two
    // can't match exactly; a minute of slack still catches a zone offset of an hour.
    EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().Ticks() - systemTicks), 0, 60.0 * kSecond);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
}

TEST(DateTimeArithmetic, AddSecondsRoundsToTheNearestMillisecond) {
    // Halves go away from zero, as in the TimeSpan factories: 1.2345 s is 1234.5 ms and becomes
    // 1235 ms, or 12,350,000 ticks. The float 12.3456f is slightly off its decimal value, but both
    // round to 12,346 ms.
    const std::pair<double, std::int64_t> cases[] = {
        {0.0004, 0},          {0.0005, 10'000},        {1.2345, 12'350'000},
        {-0.0004, 0},         {-0.0005, -10'000},      {2.0005, 20'010'000},
        {86'400, 24 * kHour}, {12.3456f, 123'460'000},  // a float clock, as the game passes it
    };
    DateTime base = At(2021, 3, 4, 10, 0);
    for (auto [seconds, ticks] : cases) {
        EXPECT_EQ(base.AddSeconds(seconds).Ticks() - base.Ticks(), ticks) << seconds;
        EXPECT_EQ(base.AddSeconds(seconds).Kind(), base.Kind());
    }
    // Less than half a millisecond rounds to nothing, so the time doesn't move.
    EXPECT_EQ(base.AddMilliseconds(0.4), base);
    EXPECT_EQ(base.AddDays(0.5), At(2021, 3, 4, 22, 0));
}

TEST(DateTimeArithmetic, ResultsBeyondTheRangeAreClampedAndLogged) {
    LogCapture log;
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().Add(TimeSpan(INT64_MIN)), DateTime::MinValue());
    // One line for each clamped result. The 1e300 case counts once too, although a TimeSpan made
    // from the same number would report an overflow of its own.
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside 0001-01-01 .. 9999-12-31"));
    log.Clear();
    DateTime base = At(2021, 3, 4);
    // NaN has no direction to clamp in, so the time comes back unchanged.
    EXPECT_EQ(base.AddSeconds(std::nan("")), base);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NaN"));
}

TEST(DateTimeArithmetic, DailyGiftCountdown) {
    // A claim at 10:15:30.700 sets the next gift a day later; one second on, 23:59:59 remain.
    DateTime claim = At(2021, 3, 4, 10, 15, 30, 700);
    DateTime next = claim.AddDays(1);
    EXPECT_EQ(next, At(2021, 3, 5, 10, 15, 30, 700));
    TimeSpan remaining = next - claim.AddSeconds(1);
    EXPECT_EQ(remaining.TruncatedToSeconds().ToString(), "23:59:59");
    // 86,398.7 s remain, and the countdown drops the fraction; rounding would still show 23:59:59.
    EXPECT_EQ((next - claim.AddSeconds(1.3)).TruncatedToSeconds().ToString(), "23:59:58");
    EXPECT_EQ((claim.AddDays(3) - claim.AddSeconds(0.5)).TruncatedToSeconds().ToString(),
              "2.23:59:59");
}

TEST(DateTimeArithmetic, ComparisonsLookAtTicksOnly) {
    DateTime plain = At(2021, 3, 4, 10);
    DateTime utc = plain.SpecifyKind(DateTimeKind::Utc);
    // Equal although one is unspecified and the other UTC: no conversion takes place before
    // comparing, so callers must bring both sides to the same kind first.
    EXPECT_EQ(plain, utc);
    EXPECT_LT(plain, plain.AddTicks(1));
    EXPECT_GT(plain, DateTime::FromBinary(0).value());
    EXPECT_EQ(plain + TimeSpan(kHour) - TimeSpan(kHour), plain);
    EXPECT_EQ(At(2021, 3, 4) - At(2021, 3, 5), TimeSpan(-24 * kHour));
}

TEST(DateTimeParse, ReadsDateAndTimeOfDay) {
    // Surrounding white space and either a blank or a T between the parts are accepted. Fraction
    // digits are decimal places, so .5 means 500 ms and .1234567 means 1,234,567 ticks.
    const std::pair<const char*, DateTime> cases[] = {
        {"2021-03-04 05:06:07", At(2021, 3, 4, 5, 6, 7)},
        {"  2021-03-04T05:06:07\n", At(2021, 3, 4, 5, 6, 7)},
        {"2020-02-29 23:59:59", At(2020, 2, 29, 23, 59, 59)},
        {"0001-01-01 00:00:00", DateTime()},
        {"2021-03-04 05:06:07.1234567", At(2021, 3, 4, 5, 6, 7).AddTicks(1'234'567)},
        {"2021-03-04 05:06:07.5", At(2021, 3, 4, 5, 6, 7, 500)},
    };
    for (auto& [text, expected] : cases) {
        auto parsed = DateTime::Parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->Ticks(), expected.Ticks()) << text;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
    }
}

TEST(DateTimeParse, ReportsWhatIsWrong) {
    // Fields need their full width, the time of day needs seconds, and a zone suffix is refused
    // rather than ignored. A fraction needs one to seven digits, so both a bare point and an
    // eighth digit fail.
    const std::pair<const char*, const char*> cases[] = {
        {"", "expected a date"},
        {"garbage", "expected a date"},
        {" 05:06:07", "expected a date"},  // the date part missing
        {"2021-03-04", "expected a time of day after the date"},
        {"2021-03-04 ", "expected a time of day after the date"},
        {"2021-3-4 5:6:7", "expected a date"},
        {"2021-03-04 05:06", "expected a time of day as HH:mm:ss"},
        {"2021-13-01 00:00:00", "month 13 does not exist"},
        {"2021-02-29 00:00:00", "day 29 does not exist"},
        {"0000-01-01 00:00:00", "0001 or later"},
        {"2021-03-04 24:00:00", "out of range"},
        {"2021-03-04 05:06:07+02:00", "unexpected text"},
        {"2021-03-04 05:06:07.", "seven digits"},
        {"2021-03-04 05:06:07.12345678", "seven digits"},
    };
    for (auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(DateTime::Parse(text, &error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
        // The message has to quote the input exactly as given, including blanks and the empty
        // string.
        EXPECT_NE(error.find(std::string("\"") + text + "\""), std::string::npos) << error;
    }
    EXPECT_FALSE(DateTime::Parse("nonsense"));  // no error text asked for
}

TEST(DateTimeParse, ToStringReadsBack) {
    // The value one tick past the second only survives because the text carries all seven fraction
    // digits; MaxValue and the default cover both ends of the range.
    for (DateTime time : {At(2021, 3, 4, 5, 6, 7), At(2021, 3, 4, 5, 6, 7).AddTicks(1),
                          DateTime::MaxValue(), DateTime()}) {
        auto back = DateTime::Parse(time.ToString());
        ASSERT_TRUE(back) << time;
        EXPECT_EQ(*back, time);
    }
    EXPECT_EQ(At(2021, 3, 4, 5, 6, 7, 250).ToString(), "2021-03-04 05:06:07.2500000");
}

}  // namespace
}  // namespace engine
