/*
 * Converts tick counts to and from calendar fields, text, local or UTC time and the 64-bit stored
 * form. Calendar fields come from whole days: ticks are divided down to days, shifted to count
 * from 1970 and passed through the civil-date helpers. Zone offsets are looked up by Unix seconds,
 * at a UTC moment or at a wall-clock reading depending on the kind. Each value built here keeps
 * its ticks within 0 .. kMaxTicks, by returning empty or by clamping. The current time comes from
 * one process-wide provider when set, otherwise from the system clock.
 */
#include "engine/datetime/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/core/log.h"
#include "engine/datetime/local_time_zone.h"

namespace engine {
namespace {

constexpr std::int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
constexpr std::int64_t kDaysToEpoch = DateTime::kUnixEpochTicks / kTicksPerDay;
// The serialized form's layout.
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000;
constexpr std::uint64_t kUtcMask = 0x4000'0000'0000'0000;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
// One past kTicksMask, that is 2^62. kMaxTicks lies below it, so valid ticks leave both kind bits
// clear.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000;

struct Civil {
    int year;
    int month;
    int day;
};

// Days since 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // January and February count as the end of the previous year, which puts the leap day last:
    // 2024-02-29 is handled as year 2023, shifted month 11.
    year -= month <= 2;
    // Division truncates toward zero, so negative years are moved down first to land in the right
    // 400-year era of 146097 days.
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Days before a month counted from March: March gives 2 / 5 = 0, April 155 / 5 = 31, May 308 /
    // 5 = 61.
    unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01, so the latter comes out as 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

constexpr Civil CivilFromDays(std::int64_t days) {
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days passed so far so that dividing by 365 is exact. The last term
    // matters on day 146096 alone, the era's final leap day, which would otherwise yield year 400
    // instead of 399.
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    // Shifted months 0 to 9 are March to December; 10 and 11 are January and February, which get
    // their calendar year back in the next line.
    unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {static_cast<int>(year + (month <= 2)), static_cast<int>(month), static_cast<int>(day)};
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / kTicksPerDay - kDaysToEpoch);
}

// Whole seconds since 1970, rounded down, for the time-zone lookups.
std::int64_t UnixSeconds(std::int64_t ticks) {
    std::int64_t sinceEpoch = ticks - DateTime::kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / kTicksPerSecond;
    // One tick before 1970 divides to 0 with remainder -1, so it is moved down to second -1.
    return sinceEpoch % kTicksPerSecond < 0 ? seconds - 1 : seconds;
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks;
}

// A function-local static is built on first use, so it is ready even when called during static
// initialization. An empty function means no provider.
DateTime::NowProvider& Provider() {
    static DateTime::NowProvider provider;
    return provider;
}

DateTime SystemUtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    // The dereference relies on the system clock reading a moment within years 1 to 9999.
    return *DateTime::FromTicks(DateTime::kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

// Logs only; the caller picks which end of the range to return.
void OutOfRange(const DateTime& from, const std::string& what) {
    Log::Error("date-time " + from.ToString() + " " + what +
               " falls outside 0001-01-01 .. 9999-12-31; clamped to the range");
}

}  // namespace

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    // Days are negative before 1970; adding kDaysToEpoch makes 0001-01-01 day 0.
    std::int64_t days = DaysFromCivil(year, month, day) + kDaysToEpoch;
    std::int64_t ticks = days * kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                         minute * TimeSpan::kTicksPerMinute + second * kTicksPerSecond +
                         millisecond * TimeSpan::kTicksPerMillisecond;
    return DateTime(ticks, kind);
}

// Passing an empty function returns Now and UtcNow to the system clock.
void DateTime::SetNowProvider(NowProvider provider) {
    Provider() = std::move(provider);
}

DateTime DateTime::Now() {
    if (!Provider()) return SystemUtcNow().ToLocalTime();
    DateTime now = Provider()();
    // A local or unspecified answer keeps its ticks and is merely labelled local; a UTC answer is
    // shifted by the zone offset.
    return now.kind_ == DateTimeKind::Utc ? now.ToLocalTime()
                                          : now.SpecifyKind(DateTimeKind::Local);
}

DateTime DateTime::UtcNow() {
    if (!Provider()) return SystemUtcNow();
    DateTime now = Provider()();
    return now.kind_ == DateTimeKind::Utc ? now
                                          : now.SpecifyKind(DateTimeKind::Local).ToUniversalTime();
}

// Reads from the front of `rest`, checking the layout completely before any field's range, so a
// malformed text reports its layout error first.
std::optional<DateTime> DateTime::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<DateTime> {
        if (error) *error = "cannot read \"" + std::string(text) + "\" as a date-time: " + reason;
        return std::nullopt;
    };
    std::string_view rest = text;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);

    // Needs exactly `count` digits, so a month written "7" fails. `rest` moves on only when all of
    // them match.
    auto digits = [&](std::size_t count, int& out) {
        if (rest.size() < count) return false;
        out = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (rest[i] < '0' || rest[i] > '9') return false;
            out = out * 10 + (rest[i] - '0');
        }
        rest.remove_prefix(count);
        return true;
    };
    // Consumes nothing on a mismatch, which lets callers try one separator and then another.
    auto literal = [&](char c) {
        if (rest.empty() || rest.front() != c) return false;
        rest.remove_prefix(1);
        return true;
    };

    int year, month, day, hour, minute, second;
    if (!digits(4, year) || !literal('-') || !digits(2, month) || !literal('-') || !digits(2, day))
        return fail("expected a date as yyyy-MM-dd");
    if (!literal(' ') && !literal('T')) return fail("expected a time of day after the date");
    if (!digits(2, hour) || !literal(':') || !digits(2, minute) || !literal(':') ||
        !digits(2, second))
        return fail("expected a time of day as HH:mm:ss");
    std::int64_t fraction = 0;
    if (literal('.')) {
        int count = 0;
        // Reads up to eight digits so that an eighth is seen here and gets the digit-count message
        // rather than the trailing-text one.
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9' && count < 8) {
            fraction = fraction * 10 + (rest.front() - '0');
            rest.remove_prefix(1);
            ++count;
        }
        if (count == 0 || count > 7) return fail("expected one to seven digits after the point");
        // Pads to seven places to turn the fraction into ticks: ".25" becomes 25, then 2500000.
        for (; count < 7; ++count) fraction *= 10;
    }
    // A zone suffix such as "Z" or "+02:00" ends up here and is refused.
    if (!rest.empty()) return fail("unexpected text after the time of day");

    // Four digits cannot exceed 9999, so the lower bound is enough.
    if (year < 1) return fail("the year must be 0001 or later");
    if (month < 1 || month > 12) return fail("month " + std::to_string(month) + " does not exist");
    if (day < 1 || day > DaysInMonth(year, month))
        return fail("day " + std::to_string(day) + " does not exist in that month");
    if (hour > 23 || minute > 59 || second > 59) return fail("the time of day is out of range");
    // The fields were all checked above, so the result is not empty. The fraction is under one
    // second, so adding it cannot pass kMaxTicks.
    auto parsed = FromParts(year, month, day, hour, minute, second);
    return DateTime(parsed->ticks_ + fraction, DateTimeKind::Unspecified);
}

std::int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        // The offset depends on the device's zone, so the same wall-clock time can store
        // differently on another device.
        std::int64_t offset = LocalTimeZone::OffsetAtLocal(UnixSeconds(ticks_)) * kTicksPerSecond;
        // At offset +2 h, local 0001-01-01 00:00:00 gives -72000000000, which the next step wraps
        // to just under 2^62.
        std::int64_t stored = ticks_ - offset;
        // A moment before year 1 in UTC wraps within the 62 tick bits, as the platform does.
        if (stored < 0) stored += kTicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kLocalMask);
    }
    std::uint64_t kindBits = kind_ == DateTimeKind::Utc ? kUtcMask : 0;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kindBits);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
    auto bits = static_cast<std::uint64_t>(data);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // The top bit alone decides for local; when it is set, the UTC bit is ignored.
    if ((bits & kLocalMask) == 0) {
        if (ticks > kMaxTicks) return std::nullopt;
        return DateTime(ticks, (bits & kUtcMask) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
    // Undo the wrap ToBinary applies to moments just before year 1.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    // The stored UTC moment may lie just outside the range although its local time is inside. The
    // lookup then uses the nearest end of the range as a wall-clock time.
    std::int64_t offset;
    if (ticks < 0)
        offset = LocalTimeZone::OffsetAtLocal(UnixSeconds(0));
    else if (ticks > kMaxTicks)
        offset = LocalTimeZone::OffsetAtLocal(UnixSeconds(kMaxTicks));
    else
        offset = LocalTimeZone::OffsetAtUtc(UnixSeconds(ticks));
    ticks += offset * kTicksPerSecond;
    // A stored 01:00 on the first day read at offset -5 h gives -4 h; adding a day keeps the time
    // of day, 20:00, and brings it into range.
    if (ticks < 0) ticks += kTicksPerDay;
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Local);
}

bool DateTime::IsLeapYear(int year) {
    // 2000 is a leap year, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which would otherwise index outside the array.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

int DateTime::DayOfYear() const {
    Civil civil = CivilOf(ticks_);
    return static_cast<int>(ticks_ / kTicksPerDay - kDaysToEpoch -
                            DaysFromCivil(civil.year, 1, 1)) +
           1;
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Day 0 gives 1, Monday; day 6 gives 7 % 7 = 0, Sunday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // Unspecified ticks are looked up as a UTC moment here, whereas ToUniversalTime looks them up
    // as a wall-clock reading.
    std::int64_t offset = LocalTimeZone::OffsetAtUtc(UnixSeconds(ticks_)) * kTicksPerSecond;
    return DateTime(Clamp(ticks_ + offset), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    std::int64_t offset = LocalTimeZone::OffsetAtLocal(UnixSeconds(ticks_)) * kTicksPerSecond;
    // Near the ends of the range clamping loses part of the offset, so converting back may not
    // restore the original time.
    return DateTime(Clamp(ticks_ - offset), DateTimeKind::Utc);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t sum;
    // The overflow test runs first because a wrapped sum could look valid. The sign of `ticks`
    // then tells which end was passed; zero cannot get here, as ticks_ is already in range.
    if (__builtin_add_overflow(ticks_, ticks, &sum) || sum < 0 || sum > kMaxTicks) {
        OutOfRange(*this, "plus " + TimeSpan(ticks).ToString());
        return DateTime(ticks > 0 ? kMaxTicks : 0, kind_);
    }
    return DateTime(sum, kind_);
}

// Common path of the fractional Add methods: scale to milliseconds, round, then let AddTicks check
// the final date.
DateTime DateTime::AddScaled(double value, double millisecondsPerUnit, const char* unit) const {
    if (std::isnan(value)) {
        Log::Error("date-time " + ToString() + ": cannot add NaN " + unit + "; left unchanged");
        return *this;
    }
    // Round half away from zero to whole milliseconds, as the platform does.
    constexpr double kLimit = static_cast<double>((kMaxTicks + 1) / TimeSpan::kTicksPerMillisecond);
    // The cast below drops the fraction, so the half added here does the rounding: 2.5 ms becomes
    // 3.0 and then 3, -2.5 becomes -3.
    double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Also catches infinities. It must precede the cast, since converting a double too large for
    // the integer type is undefined; the limit also keeps the multiplication into ticks from
    // overflowing.
    if (!(milliseconds < kLimit && milliseconds > -kLimit)) {
        OutOfRange(*this, "plus " + std::to_string(value) + " " + unit);
        return DateTime(value > 0 ? kMaxTicks : 0, kind_);
    }
    return AddTicks(static_cast<std::int64_t>(milliseconds) * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddScaled(milliseconds, 1.0, "milliseconds");
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddScaled(seconds, 1e3, "seconds");
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddScaled(minutes, 60e3, "minutes");
}
DateTime DateTime::AddHours(double hours) const {
    return AddScaled(hours, 3600e3, "hours");
}
DateTime DateTime::AddDays(double days) const {
    return AddScaled(days, 86400e3, "days");
}

// The kind is not written, so a UTC or local time read back by Parse becomes unspecified.
std::string DateTime::ToString() const {
    Civil civil = CivilOf(ticks_);
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", civil.year,
                               civil.month, civil.day, Hour(), Minute(), Second());
    // Writes all seven digits, with leading zeros: half a second is ".5000000", one tick
    // ".0000001".
    if (std::int64_t fraction = ticks_ % kTicksPerSecond; fraction != 0)
        std::snprintf(buffer + length, sizeof buffer - length, ".%07lld",
                      static_cast<long long>(fraction));
    return buffer;
}

std::ostream& operator<<(std::ostream& out, DateTime time) {
    return out << time.ToString();
}

}  // namespace engine
